// Upgrade levels from the car record reach the drive, the air control, the grip and the tires.
#include <gtest/gtest.h>

#include "engine/physics/Physics2D.h"
#include "engine/physics/ShapeColliders2D.h"
#include "tests/driving/DrivingFixture.h"

namespace driving_test {
namespace {

// Each test builds a record of upgrade levels, has Ready create a car from it and compares the
// result with the car's own base value plus a fixed amount for each level. Most compare level 0
// with level 9, and Ready loads a fresh track and car for each, so nothing carries over between
// them. Tests of the air use Lift to take the car off the ground.
class CarUpgradesTest : public DrivingTest {
protected:
    /// The car of `record` on `chain`, settled on its creation brake, pedals open.
    Car& Ready(const CarData& record, std::vector<engine::Vector2> chain = FlatTrack(),
               const std::string& carName = "Taxi") {
        // The record has to be selected before Drive, which creates the car with these levels.
        game->selectedCarData = record;
        Car& car = Drive(std::move(chain), carName);
        Seconds(3.5f);
        OpenPedals();
        return car;
    }

    /// High above the track, level, still: nothing touches the car.
    void Lift(Car& car) {
        engine::Rigidbody2D& body = car.GetRigidbody();
        body.SetVelocity({0.0f, 0.0f});
        body.SetAngularVelocity(0.0f);
        car.transform().SetPosition({car.transform().position().x, 200.0f, 0.0f});
        car.transform().SetRotation(0.0f);
        Steps(2);
    }

    // Four plain ints are easy to mix up, as a wrong order still compiles: speed, tire, rotation,
    // grip.
    static CarData Levels(int speed, int tire, int rotation, int grip) {
        CarData d;
        d.CSLS = speed;
        d.CTFLO = tire;
        d.CRSLS = rotation;
        d.CSTLS = grip;
        return d;
    }
};

TEST_F(CarUpgradesTest, TheSpeedLevelRaisesTheTopMotorSpeedAndCoversMoreRoad) {
    float covered[2] = {};
    const int levels[2] = {0, 9};
    for (int i = 0; i < 2; ++i) {
        Car& car = Ready(Levels(levels[i], 0, 0, 0));
        const float startX = car.transform().position().x;
        pedals().OnRightPedalBtnDown();
        Seconds(6.0f);
        // Driving toward +x has a negative motor speed, hence the minus sign. At level 9 the
        // target is the base speed plus nine times the upgrade value, and six seconds must be
        // enough to reach it exactly.
        EXPECT_FLOAT_EQ(car.wheelJoints.front()->motor().motorSpeed,
                        -(car.basicMaxSpeed + car.valueForUpgradeSpeed * levels[i]));
        covered[i] = car.transform().position().x - startX;
    }
    EXPECT_GT(covered[1], covered[0] * 1.1f);
}

TEST_F(CarUpgradesTest, TheTireLevelSetsTheWheelFrictionAndLeavesTheBody) {
    for (int level : {0, 4, 9}) {
        Car& car = Ready(Levels(0, level, 0, 0));
        for (const engine::GameObject* wheel : {car.rightWheel.Get(), car.leftWheel.Get()})
            EXPECT_FLOAT_EQ(wheel->GetComponent<engine::CircleCollider2D>()->material().friction,
                            car.basicTireFraction + car.valueForUpgradeTireFraction * level)
                << "level " << level;
        // The body parts keep bodyFraction at each level; the upgrade must touch the wheels alone.
        for (const auto& part : car.partsOfBody)
            EXPECT_FLOAT_EQ(part->material().friction, car.bodyFraction);
    }
}

struct AirCase {
    const char* name;
    bool gas;  // else the brake pedal
    int rotationLevel;
};

class AirControlTest : public CarUpgradesTest, public testing::WithParamInterface<AirCase> {};

TEST_P(AirControlTest, APedalInTheAirSpinsTheCarUpToTheRotationLimitOfItsLevel) {
    const AirCase& c = GetParam();
    Car& car = Ready(Levels(0, 0, c.rotationLevel, 0));
    Lift(car);
    ASSERT_FALSE(car.ChechOnGroud->OnGround());
    const float sign = c.gas ? 1.0f : -1.0f;
    // Level 0 gives the base limit and level 9 adds nine upgrade values. `sign` lets gas and brake
    // share the checks, since the brake spins the car the negative way.
    const float limit = car.basicMaxRotationSpeed +
                        car.valueForUpgradeMaxRotationSpeed * static_cast<float>(c.rotationLevel);
    if (c.gas)
        pedals().OnRightPedalBtnDown();
    else
        pedals().OnLeftPedalBtnDown();
    Steps(1);
    // Gas turns the nose up (counter-clockwise), the brake turns it down. The push goes to the
    // body alone, and the wheels on their joints take a share of the turn from it.
    const float perStep = car.AddSpeedRotation() * 0.02f;
    const float firstStep = sign * car.GetRigidbody().angularVelocity();
    EXPECT_GT(firstStep, 0.5f * perStep);
    EXPECT_LE(firstStep, perStep);
    Seconds(3.0f);
    EXPECT_NEAR(car.GetRigidbody().angularVelocity(), sign * limit, 0.02f * limit);
    // A faster spin is brought back to the limit.
    car.GetRigidbody().SetAngularVelocity(sign * 3.0f * limit);
    Steps(1);
    EXPECT_LE(sign * car.GetRigidbody().angularVelocity(), limit * 1.02f);
    Seconds(1.0f);
    EXPECT_NEAR(car.GetRigidbody().angularVelocity(), sign * limit, 0.02f * limit);
}

INSTANTIATE_TEST_SUITE_P(Pedals, AirControlTest,
                         testing::Values(AirCase{"GasBaseLevel", true, 0},
                                         AirCase{"GasTopLevel", true, 9},
                                         AirCase{"BrakeTopLevel", false, 9}),
                         [](const testing::TestParamInfo<AirCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(CarUpgradesTest, NoAirControlWithoutControlOfTheCar) {
    Car& car = Ready(Levels(0, 0, 9, 0));
    Lift(car);
    pedals().OnRightPedalBtnDown();
    // Control is taken away while the pedal is down and the rotation level is at its top, so a
    // push that ignored the loss of control would show clearly.
    car.SetCanControlCar(false);
    Steps(10);
    EXPECT_NEAR(car.GetRigidbody().angularVelocity(), 0.0f, 1.0f);
}

TEST_F(CarUpgradesTest, TheGripLevelPressesTheCarOntoItsSpringsOnlyDuringTheRun) {
    // Both pedals: the run goes on while the car stands braked.
    float restY[2] = {};
    float beforeRun[2] = {};
    const int levels[2] = {0, 9};
    for (int i = 0; i < 2; ++i) {
        Car& car = Ready(Levels(0, 0, 0, levels[i]));
        beforeRun[i] = car.transform().position().y;
        pedals().OnRightPedalBtnDown();
        pedals().OnLeftPedalBtnDown();
        Seconds(2.0f);
        ASSERT_TRUE(level().IsGamePlayRun);
        restY[i] = car.transform().position().y;
    }
    // Before the first press both cars rest at the same height whatever their level, so the lower
    // height measured later comes from the run.
    EXPECT_FLOAT_EQ(beforeRun[0], beforeRun[1]);
    EXPECT_LT(restY[0], beforeRun[0]) << "the base push presses the car down as well";
    EXPECT_LT(restY[1], restY[0] - 0.005f);
}

TEST_F(CarUpgradesTest, NoGripPushInTheAir) {
    Car& car = Ready(Levels(0, 0, 0, 9));
    pedals().OnRightPedalBtnDown();
    pedals().OnLeftPedalBtnDown();
    Lift(car);
    // Lift leaves the car already falling after its two steps, so only the change from here on is
    // measured.
    const float before = car.GetRigidbody().velocity().y;
    Steps(10);
    const float gravity = engine::Physics2D::gravity().y;
    // Ten steps are 0.2 s, so free fall changes the speed by gravity * 0.2, and a push of the grip
    // would add to that. Gravity is negative, so the minus sign makes the 5 percent tolerance
    // positive.
    EXPECT_NEAR(car.GetRigidbody().velocity().y - before, gravity * 0.2f, 0.05f * -gravity * 0.2f);
}

}  // namespace
}  // namespace driving_test
