// Ear clipping: triangle count and covered area for concave outlines of either winding.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/render/Triangulate.h"

namespace engine::render {
namespace {

// Feeds fixed outlines to Triangulate and checks the returned indices. This helper sums the
// triangles' areas and expects a positive signed area for each, so flat or clockwise triangles
// fail even when the total is right. Together with the count, a matching sum shows that a concave
// outline was filled without its notch.
float TrianglesArea(const std::vector<Vector2>& points, const std::vector<int>& indices) {
    float area = 0.0f;
    for (std::size_t i = 0; i < indices.size(); i += 3) {
        const std::vector<Vector2> t{points[indices[i]], points[indices[i + 1]],
                                     points[indices[i + 2]]};
        const float twice = TwiceSignedArea(t);
        EXPECT_GT(twice, 0.0f) << "triangles come out counter-clockwise";
        area += twice * 0.5f;
    }
    return area;
}

TEST(TriangulateTest, ConcaveOutlinesAreCoveredExactly) {
    struct Case {
        const char* name;
        std::vector<Vector2> outline;
        std::size_t triangles;
        float area;
    };
    // Without repeats, n corners give n - 2 triangles: 8 give 6. The U is 3 x 3 less a 1 x 2
    // notch, 7. In the last case only the repeated corner drops out, leaving 5 corners and 3
    // triangles.
    const std::vector<Case> cases = {
        {"U shape", {{0, 0}, {3, 0}, {3, 3}, {2, 3}, {2, 1}, {1, 1}, {1, 3}, {0, 3}}, 6, 7.0f},
        {"U shape clockwise",
         {{0, 3}, {1, 3}, {1, 1}, {2, 1}, {2, 3}, {3, 3}, {3, 0}, {0, 0}},
         6,
         7.0f},
        {"ground with a dip",
         {{0, 2}, {1, 1}, {2, 2.5f}, {3, 0.5f}, {4, 2}, {4, -1}, {0, -1}},
         5,
         10.0f},
        {"repeated and collinear corners",
         {{0, 0}, {1, 0}, {1, 0}, {2, 0}, {2, 2}, {0, 2}},
         3,
         4.0f},
    };
    for (const Case& c : cases) {
        const auto indices = Triangulate(c.outline);
        EXPECT_EQ(indices.size(), c.triangles * 3) << c.name;
        EXPECT_NEAR(TrianglesArea(c.outline, indices), c.area, 1e-4f) << c.name;
    }
}

TEST(TriangulateTest, TooFewCornersOrCrossingOutlinesAreRefused) {
    const std::vector<Vector2> two{{0, 0}, {1, 1}};
    EXPECT_THROW(Triangulate(two), std::invalid_argument);
    // Its signed area is 1, not 0, so the crossing itself has to be noticed.
    const std::vector<Vector2> bowTie{{0, 0}, {2, 2}, {2, 0}, {0, 2}, {-1, 1}};
    EXPECT_THROW(Triangulate(bowTie), std::invalid_argument);
}

}  // namespace
}  // namespace engine::render
