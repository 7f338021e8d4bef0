// The scripted right pedal: held on the ground, and in the air traded for the pedal that
// levels the car.
#include <gmock/gmock.h>

#include "driving/control/ScriptedPedals.h"
#include "tests/driving/DrivingFixture.h"

namespace driving_test {
namespace {

class ScriptedPedalsTest : public DrivingTest {
protected:
    /// The car of a level whose ground is `groundY` below the start, with the scripted right
    /// pedal and an open gate.
    Car& DriveOver(float groundY) {
        Car& car = Drive({{-50, groundY}, {400, groundY}});
        engine().CreateObject("Scripted pedals").AddComponent<ScriptedPedals>().holdRight = true;
        OpenPedals();
        return car;
    }
};

TEST_F(ScriptedPedalsTest, OnTheGroundTheRightPedalIsHeld) {
    Car& car = DriveOver(0.0f);
    Seconds(1.0f);
    EXPECT_TRUE(car.rightDir);
    EXPECT_FALSE(car.leftDir);
}

struct AirCase {
    const char* name;
    /// Degrees a second, positive nose up.
    float spin;
    bool right;
    bool left;
};

class ScriptedPedalsInTheAirTest : public ScriptedPedalsTest,
                                   public testing::WithParamInterface<AirCase> {};

TEST_P(ScriptedPedalsInTheAirTest, ThePedalsLevelTheCar) {
    Car& car = DriveOver(-60.0f);
    Steps(5);
    ASSERT_FALSE(car.ChechOnGroud->OnGround());
    car.GetRigidbody().SetAngularVelocity(GetParam().spin);
    engine().Tick(1.0 / 61);
    EXPECT_EQ(car.rightDir, GetParam().right);
    EXPECT_EQ(car.leftDir, GetParam().left);
}

INSTANTIATE_TEST_SUITE_P(Spins, ScriptedPedalsInTheAirTest,
                         testing::Values(AirCase{"NoseUpIsTippedDown", 200.0f, false, true},
                                         AirCase{"NoseDownIsLifted", -300.0f, true, false},
                                         AirCase{"LevelIsLetGo", 0.0f, false, false}),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace driving_test
