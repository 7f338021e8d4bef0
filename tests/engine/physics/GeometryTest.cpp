// Track winding checks and convex decomposition of polygons.
#include <gmock/gmock.h>

#include <cmath>
#include <numbers>

#include "engine/physics/PolygonDecomposition.h"
#include "engine/physics/TrackWinding.h"

namespace {

using engine::Vector2;

// One chain and the verdict expected for it. The name becomes part of the test's name, so it may
// hold only letters, digits and underscores.
struct WindingCase {
    const char* name;
    std::vector<Vector2> points;
    const char* problem;  // fragment of the message; null when valid
};

class TrackWindingTest : public testing::TestWithParam<WindingCase> {};

TEST_P(TrackWindingTest, AcceptsLeftToRightChainsAndNamesEveryProblem) {
    const engine::TrackWindingCheck check = engine::CheckTrackWinding(GetParam().points);
    if (!GetParam().problem) {
        EXPECT_TRUE(check.valid) << check.problem;
        // A valid chain must also leave the message empty, so callers never see a stale problem.
        EXPECT_EQ(check.problem, "");
    } else {
        EXPECT_FALSE(check.valid);
        EXPECT_THAT(check.problem, testing::HasSubstr(GetParam().problem));
    }
}

// HillsAndLoop is valid although x runs back from 8 to 4 inside the loop, so single edges may
// point left. RepeatedPoint shows that points only 0.001 apart count as the same, and that
// messages number points from zero.
INSTANTIATE_TEST_SUITE_P(
    Physics, TrackWindingTest,
    testing::Values(
        WindingCase{"Flat", {{0, 0}, {10, 0}}, nullptr},
        WindingCase{
            "HillsAndLoop", {{0, 0}, {5, 3}, {8, 6}, {6, 8}, {4, 6}, {9, 1}, {20, 0}}, nullptr},
        WindingCase{"RightToLeft", {{10, 0}, {5, 1}, {0, 0}}, "reverse its points"},
        WindingCase{"Vertical", {{0, 0}, {0, 5}}, "no up side"},
        WindingCase{"OnePoint", {{0, 0}}, "at least 2"}, WindingCase{"Empty", {}, "at least 2"},
        WindingCase{"RepeatedPoint", {{0, 0}, {1, 0}, {1.001f, 0}, {5, 0}}, "points 1 and 2"},
        WindingCase{"NotFinite", {{0, 0}, {NAN, 1}, {5, 0}}, "point 1 is not a finite"}),
    [](const auto& info) { return std::string(info.param.name); });

// Shoelace formula with a sign: positive for counter-clockwise outlines, negative for clockwise
// ones. The triangle (0,0), (1,0), (0,1) sums to 1 and gives 0.5. The modulo closes the outline
// from the last point to the first.
float Area(const std::vector<Vector2>& p) {
    float twice = 0;
    for (std::size_t i = 0; i < p.size(); ++i)
        twice += p[i].x * p[(i + 1) % p.size()].y - p[(i + 1) % p.size()].x * p[i].y;
    return twice / 2;
}

// Checks each piece by itself and then the sum of the signed areas. A lost piece makes the sum too
// small, and a piece wound clockwise would be subtracted from it.
void ExpectConvexPiecesCovering(const std::vector<Vector2>& outline, float area) {
    const auto pieces = engine::DecomposeConvex(outline);
    float total = 0;
    for (const auto& piece : pieces) {
        ASSERT_GE(piece.size(), 3u);
        ASSERT_LE(piece.size(), static_cast<std::size_t>(engine::kMaxConvexVertices));
        for (std::size_t i = 0; i < piece.size(); ++i) {
            const Vector2 a = piece[i], b = piece[(i + 1) % piece.size()],
                          c = piece[(i + 2) % piece.size()];
            // Cross product of the edges from a to b and from a to c, which is negative at a right
            // turn. The small tolerance admits straight corners and rounding, while a clockwise
            // piece fails at its corners.
            EXPECT_GE((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x), -1e-5f)
                << "reflex corner";
        }
        total += Area(piece);
    }
    EXPECT_NEAR(total, area, 1e-4f);
}

// The area is a 2 x 2 square less a 1 x 1 corner, 3. It is expected as positive although the
// outline is clockwise, so the pieces must come out counter-clockwise.
TEST(PolygonDecompositionTest, ConcaveOutlineBecomesConvexPiecesOfTheSameArea) {
    // An L, wound clockwise.
    ExpectConvexPiecesCovering({{0, 0}, {0, 2}, {1, 2}, {1, 1}, {2, 1}, {2, 0}}, 3.0f);
}

// Convex already, so only the vertex limit can force a split. The twelve corners lie 30 degrees
// apart on a unit circle, and the area is 12 * sin(30) / 2 = 3.
TEST(PolygonDecompositionTest, ConvexOutlineOfTwelveCornersIsSplitToFitEightVertices) {
    std::vector<Vector2> circle;
    for (int i = 0; i < 12; ++i) {
        const float a = i * 2 * std::numbers::pi_v<float> / 12;
        circle.push_back({std::cos(a), std::sin(a)});
    }
    EXPECT_GE(engine::DecomposeConvex(circle).size(), 2u);
    ExpectConvexPiecesCovering(circle, Area(circle));
}

TEST(PolygonDecompositionTest, RejectsOutlinesBox2DCannotHold) {
    const std::vector<std::vector<Vector2>> bad{
        {{0, 0}, {1, 0}},                  // two points
        {{0, 0}, {1, 0}, {2, 0}},          // no area
        {{0, 0}, {2, 2}, {2, 0}, {0, 2}},  // bow tie
    };
    // The two lobes of the bow tie cancel out (-4 + 4 in the shoelace sum), so its signed area is
    // zero, just like that of the three points in a line.
    for (const auto& outline : bad)
        EXPECT_THROW(engine::DecomposeConvex(outline), std::invalid_argument);
}

}  // namespace
