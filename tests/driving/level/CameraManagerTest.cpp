// The level camera's zoom by speed, its follow offset and the background tiles' steps.
#include <gtest/gtest.h>

#include "driving/level/CameraManager.h"
#include "driving/level/Paralex.h"
#include "engine/ui/Screen.h"
#include "tests/driving/DrivingFixture.h"

namespace driving_test {
namespace {

// Checks the camera's numbers against worked values after driving or resting on a flat track. The
// zoom is asked for directly by speed, while the follow offset and the tiles are read from
// positions after time has run past the fly-in. The screen size is shared state, so the destructor
// restores it for later tests.
class CameraManagerTest : public DrivingTest {
protected:
    ~CameraManagerTest() override { engine::ui::Screen::Reset(); }
    CameraManager& Camera() { return *CameraManager::Instance; }
};

TEST_F(CameraManagerTest, CameraDistanceFollowsTheCarSpeed) {
    Drive(FlatTrack());
    struct Case {
        float speed;
        float z;
    };
    // The distance grows linearly from speed 0.5 to 10 and is clamped outside: 5.25 is halfway,
    // which gives -15.
    for (const Case c : {Case{0.0f, -10.0f}, Case{0.49f, -10.0f}, Case{5.25f, -15.0f},
                         Case{10.0f, -20.0f}, Case{40.0f, -20.0f}})
        EXPECT_FLOAT_EQ(Camera().GetTargetZ(c.speed), c.z) << c.speed;
    Camera().ZoomIn();
    EXPECT_FLOAT_EQ(Camera().GetTargetZ(40.0f), -10.0f);
    Camera().ZoomOut();
    EXPECT_FLOAT_EQ(Camera().GetTargetZ(40.0f), -20.0f);
}

TEST_F(CameraManagerTest, ARestingCarIsFollowedAQuarterWidthBehindAtTheNearestZ) {
    Car& car = Drive(FlatTrack());
    Seconds(3.0f);  // the fly-in is over and the smoothing has settled
    ASSERT_TRUE(Camera().isFollowing());
    const float width = Camera().cameraWidth();
    // Width is aspect times twice the distance times the tangent of half the view angle: at
    // distance 10 about 20.53, so the camera trails the car by about 5.13.
    EXPECT_NEAR(width, 16.0f / 9.0f * 20.0f * std::tan(30.0f * 3.14159265f / 180.0f), 1e-3f);
    const engine::Vector3 at = Camera().fixedCamPos();
    EXPECT_NEAR(at.x, car.GetRigidbody().position().x - width / 4, 0.05f);
    EXPECT_NEAR(at.z, -10.0f, 0.01f);

    engine::ui::Screen::SetSize(1000, 1000);  // a new aspect is picked up at the next step
    Steps(1);
    EXPECT_NEAR(Camera().cameraWidth(), width * 9.0f / 16.0f, 1e-3f);

    Camera().StopFollow();
    const engine::Vector3 stopped = Camera().transform().position();
    Seconds(0.5f);
    EXPECT_EQ(Camera().transform().position(), stopped);
}

TEST_F(CameraManagerTest, ABackgroundTileStepsByItsWidthOnlyPastOneWidth) {
    Drive(FlatTrack());
    Seconds(2.0f);  // past the fly-in
    engine::GameObject& cameraObject = Camera().gameObject();
    Camera().StopFollow();
    auto& tile = engine().CreateObject("Tile").AddComponent<Paralex>();
    tile.spriteSize = 20.0f;
    engine().Tick(1.0 / 61);
    const float base = tile.transform().position().x;  // where the camera was on its first frame
    struct Case {
        float cameraX;
        float tileX;
    };
    // The cases build on each other. At 20 the gap equals the width and nothing moves; at 20.5 the
    // tile steps to 20; at 0.5 the gap is 19.5, so it stays; at -1 the gap is 21 and it steps back
    // to 0.
    for (const Case c :
         {Case{20.0f, 0.0f}, Case{20.5f, 20.0f}, Case{0.5f, 20.0f}, Case{-1.0f, 0.0f}}) {
        cameraObject.transform().SetPosition({base + c.cameraX, 0, -10});
        engine().Tick(1.0 / 61);
        EXPECT_FLOAT_EQ(tile.transform().position().x, base + c.tileX) << c.cameraX;
    }
}

}  // namespace
}  // namespace driving_test
