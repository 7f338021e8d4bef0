// Ground tracks and polygons on screen: what shows is filled whether the track runs far off
// screen, overhangs, or covers the view with corners that are all outside it.
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "engine/render/PolygonRenderer.h"
#include "tests/engine/render/RenderFixture.h"

namespace engine::render {
namespace {

constexpr Color kFill = Color::FromBytes(90, 160, 70);

class GroundFillTest : public RenderFixture {
protected:
    PolygonRenderer& Renderer() {
        auto& polygon = engine().CreateObject("Ground").AddComponent<PolygonRenderer>();
        polygon.SetFillColor(kFill);
        return polygon;
    }
    /// Whether the pixel at world (x, y) shows the fill (the view is x -1..1, y -0.5..0.5).
    bool FilledAt(float x, float y) {
        const SDL_Color c = Frame(static_cast<int>(100 + x * 100), static_cast<int>(50 - y * 100));
        return Same(c, kFill.ToSdl());
    }
};

/// A flat track at height 0 from x = -50 to 50, one point every half unit.
std::vector<Vector2> LongFlatTrack() {
    std::vector<Vector2> chain;
    for (float x = -50.0f; x <= 50.0f; x += 0.5f) chain.push_back({x, 0.0f});
    return chain;
}

TEST_F(GroundFillTest, ALongTrackFillsUnderItsSurfaceAcrossTheView) {
    Renderer().SetGround(LongFlatTrack(), -40.0f);
    for (float x : {-0.99f, -0.25f, 0.0f, 0.6f, 0.99f}) {
        EXPECT_TRUE(FilledAt(x, -0.05f)) << x;
        EXPECT_TRUE(FilledAt(x, -0.45f)) << x;
        EXPECT_FALSE(FilledAt(x, 0.05f)) << x;
    }
}

TEST_F(GroundFillTest, AnOverhangingTrackFillsTheAreaItsOutlineEncloses) {
    // The surface steps back left at x = 0.5 onto a shelf 0.3 high.
    Renderer().SetGround({{-2.0f, 0.0f}, {0.5f, 0.0f}, {0.2f, 0.3f}, {2.0f, 0.3f}}, -1.0f);
    EXPECT_TRUE(FilledAt(-0.5f, -0.2f));
    EXPECT_FALSE(FilledAt(-0.5f, 0.2f));
    EXPECT_TRUE(FilledAt(0.8f, 0.1f));   // under the shelf
    EXPECT_FALSE(FilledAt(0.8f, 0.4f));  // above it
}

TEST_F(GroundFillTest, APolygonWithEveryCornerOffScreenStillCoversTheView) {
    Renderer().SetPolygon({{-10.0f, -10.0f}, {10.0f, -10.0f}, {0.0f, 10.0f}});
    EXPECT_TRUE(FilledAt(0.0f, 0.0f));
    EXPECT_TRUE(FilledAt(-0.95f, -0.45f));
}

TEST_F(GroundFillTest, BadChainsAreRefused) {
    const struct {
        const char* what;
        std::vector<Vector2> chain;
    } cases[] = {
        {"one point", {{0.0f, 0.0f}}},
        {"a point below the bottom", {{-1.0f, 0.0f}, {0.0f, -3.0f}, {1.0f, 0.0f}}},
    };
    for (const auto& c : cases)
        EXPECT_THROW(Renderer().SetGround(c.chain, -2.0f), std::invalid_argument) << c.what;
}

}  // namespace
}  // namespace engine::render
