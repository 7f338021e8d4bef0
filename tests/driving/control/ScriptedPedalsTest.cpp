// The scripted right pedal: held on the ground, and in the air traded for the pedal that
// levels the car; the skilled driver levels it the same way, rolls off a drop slowly and stands
// short of a cliff.
#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <tuple>

#include "driving/control/ScriptedPedals.h"
#include "tests/driving/DrivingFixture.h"

namespace driving_test {
namespace {

class ScriptedPedalsTest : public DrivingTest {
protected:
    /// The car of a level whose ground is `groundY` below the start, with the scripted right
    /// pedal and an open gate.
    Car& DriveOver(float groundY, bool skilled = false) {
        return DriveOn({{-50, groundY}, {400, groundY}}, skilled);
    }

    Car& DriveOn(std::vector<engine::Vector2> chain, bool skilled) {
        Car& car = Drive(std::move(chain));
        auto& script = engine().CreateObject("Scripted pedals").AddComponent<ScriptedPedals>();
        script.holdRight = !skilled;
        script.skilled = skilled;
        OpenPedals();
        return car;
    }

    /// The fastest the car goes between `from` and `to` over `seconds`.
    float FastestBetween(Car& car, float from, float to, float seconds) {
        float fastest = 0.0f;
        for (int step = 0; step < static_cast<int>(seconds / 0.02f); ++step) {
            Steps(1);
            const engine::Rigidbody2D& body = car.GetRigidbody();
            if (body.position().x > from && body.position().x < to)
                fastest = std::max(fastest, body.velocity().x);
        }
        return fastest;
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

class ScriptedPedalsInTheAirTest
    : public ScriptedPedalsTest,
      public testing::WithParamInterface<std::tuple<AirCase, bool>> {};

TEST_P(ScriptedPedalsInTheAirTest, ThePedalsLevelTheCar) {
    const auto& [airCase, skilled] = GetParam();
    Car& car = DriveOver(-60.0f, skilled);
    Steps(5);
    ASSERT_FALSE(car.ChechOnGroud->OnGround());
    car.GetRigidbody().SetAngularVelocity(airCase.spin);
    engine().Tick(1.0 / 61);
    EXPECT_EQ(car.rightDir, airCase.right);
    EXPECT_EQ(car.leftDir, airCase.left);
}

INSTANTIATE_TEST_SUITE_P(
    Spins, ScriptedPedalsInTheAirTest,
    testing::Combine(testing::Values(AirCase{"NoseUpIsTippedDown", 200.0f, false, true},
                                     AirCase{"NoseDownIsLifted", -300.0f, true, false},
                                     AirCase{"LevelIsLetGo", 0.0f, false, false}),
                     testing::Bool()),
    [](const auto& info) {
        return std::string(std::get<0>(info.param).name) +
               (std::get<1>(info.param) ? "Skilled" : "HeldRight");
    });

TEST_F(ScriptedPedalsTest, TheSkilledDriverTakesADropSlowlyAndStaysOnItsWheels) {
    // A crest into a 45 degree drop.
    const std::vector<engine::Vector2> step{{-50, 0}, {40, 0}, {45, -5}, {400, -5}};
    Car& held = DriveOn(step, false);
    const float heldSpeed = FastestBetween(held, 39.0f, 40.5f, 8.0f);
    Car& car = DriveOn(step, true);
    const float skilledSpeed = FastestBetween(car, 39.0f, 40.5f, 12.0f);
    EXPECT_LT(skilledSpeed, 0.7f * heldSpeed);
    const engine::Rigidbody2D& body = car.GetRigidbody();
    EXPECT_GT(body.position().x, 60.0f);
    EXPECT_TRUE(car.ChechOnGroud->OnGround());
    EXPECT_LT(std::abs(std::remainder(body.rotation(), 360.0f)), 30.0f);
}

TEST_F(ScriptedPedalsTest, TheSkilledDriverStandsShortOfACliff) {
    Car& car = DriveOn({{-50, 0}, {60, 0}, {60.3f, -70}}, true);
    Seconds(15.0f);
    const engine::Rigidbody2D& body = car.GetRigidbody();
    EXPECT_GT(body.position().x, 40.0f);
    EXPECT_LT(body.position().x, 58.0f);
    EXPECT_LT(std::abs(body.velocity().x), 0.5f);
}

}  // namespace
}  // namespace driving_test
