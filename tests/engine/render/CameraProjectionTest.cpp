// Camera projection: visible size at a zoom and the world-to-screen mapping both ways.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/Camera.h"
#include "tests/support/HeadlessEngine.h"

namespace engine::render {
namespace {

// Places cameras in a headless engine and compares their projection with values worked out by
// hand, for perspective and orthographic lenses, without drawing a frame.
class CameraProjectionTest : public test_support::HeadlessEngineTest {
protected:
    // Each call makes a new object with its own camera, so lens settings from one case cannot
    // carry over to the next.
    Camera& At(Vector3 position) {
        auto& object = engine().CreateObject("Camera");
        object.transform().SetPosition(position);
        return object.AddComponent<Camera>();
    }
};

TEST_F(CameraProjectionTest, PerspectiveZoomSetsTheVisibleHeightAndMapping) {
    constexpr SDL_Point kScreen{1280, 720};
    struct Case {
        float z;
        float visibleHeight;  // 2 |z| tan(30°)
    };
    // No field of view is set here, so the heights rest on a default of 60 degrees: 2 x 10 x
    // tan(30°) = 11.547.
    for (const Case c : {Case{-10.0f, 11.5470f}, Case{-20.0f, 23.0940f}}) {
        Camera& camera = At({2.0f, 1.0f, c.z});
        EXPECT_NEAR(camera.VisibleHeight(), c.visibleHeight, 1e-3f) << c.z;
        // Pixels per unit on the plane z = 0. For the first case 720 / 11.547 is about 62.35, so
        // one unit right and two up of the centre lands near (702.35, 235.3).
        const float ppu = 720.0f / c.visibleHeight;
        const Vector2 centre = camera.WorldToScreen({2.0f, 1.0f, 0.0f}, kScreen);
        EXPECT_NEAR(centre.x, 640.0f, 1e-3f);
        EXPECT_NEAR(centre.y, 360.0f, 1e-3f);
        const Vector2 p = camera.WorldToScreen({3.0f, 3.0f, 0.0f}, kScreen);
        EXPECT_NEAR(p.x, 640.0f + ppu, 1e-2f);
        EXPECT_NEAR(p.y, 360.0f - 2.0f * ppu, 1e-2f) << "world y up is screen y down";
        const Vector3 back = camera.ScreenToWorld(p, kScreen);
        EXPECT_NEAR(back.x, 3.0f, 1e-4f);
        EXPECT_NEAR(back.y, 3.0f, 1e-4f);
    }
}

TEST_F(CameraProjectionTest, FartherPlanesLookSmallerAndPlanesBehindAreNotSeen) {
    Camera& camera = At({0.0f, 0.0f, -10.0f});
    // The argument is the plane's z, not its distance: z = 10 lies 20 units from this camera,
    // twice as far as z = 0.
    EXPECT_NEAR(camera.VisibleHeight(10.0f), 2.0f * camera.VisibleHeight(0.0f), 1e-3f);
    // This plane passes through the camera itself; it counts as unseen just like the one behind.
    EXPECT_EQ(camera.VisibleHeight(-10.0f), 0.0f);
    EXPECT_EQ(camera.VisibleHeight(-12.0f), 0.0f);
}

TEST_F(CameraProjectionTest, OrthographicSizeIsHalfTheHeightAtAnyDepth) {
    Camera& camera = At({0.0f, 0.0f, -10.0f});
    camera.SetProjection(Projection::Orthographic);
    camera.SetOrthographicSize(3.0f);
    EXPECT_EQ(camera.VisibleHeight(0.0f), 6.0f);
    EXPECT_EQ(camera.VisibleHeight(5.0f), 6.0f);
    EXPECT_NEAR(camera.WorldToScreen({0.0f, 3.0f, 0.0f}, {1280, 720}).y, 0.0f, 1e-3f);
}

TEST_F(CameraProjectionTest, BadLensValuesAreRefused) {
    Camera& camera = At({});
    // Both ends of the range are excluded: 0 degrees would show no height, and at 180 the tangent
    // of the half angle has no finite value.
    EXPECT_THROW(camera.SetFieldOfView(0.0f), std::invalid_argument);
    EXPECT_THROW(camera.SetFieldOfView(180.0f), std::invalid_argument);
    EXPECT_THROW(camera.SetOrthographicSize(0.0f), std::invalid_argument);
}

}  // namespace
}  // namespace engine::render
