// The car on test tracks: driving, braking, slope torque, torque split and four-wheel drive
// against its motion, flips, fuel, refills and the consumables' permission, and the distance
// record.
#include <gmock/gmock.h>

#include "tests/driving/DrivingFixture.h"

namespace driving_test {
namespace {

// Tests load a track through Ready, press the pedals and advance the physics in steps of 0.02 s,
// so Steps(50) is one second. The first pedal press starts the run, and fuel burns only from then
// on. To reach a state quickly, tests write fuel, velocity or pose straight into the car; the car
// acts on these in the steps that follow, so a step has to run before the result is read.
class CarTest : public DrivingTest {
protected:
    /// Loads the track, lets the car settle on its creation brake and opens the pedals.
    Car& Ready(std::vector<engine::Vector2> chain, const std::string& carName = "Taxi",
               bool withFuelGauge = false) {
        Car& car = Drive(std::move(chain), carName, withFuelGauge);
        Seconds(3.5f);
        OpenPedals();
        return car;
    }
};

TEST_F(CarTest, RightPedalDrivesTowardPlusXAndCoversDistance) {
    Car& car = Ready(FlatTrack());
    const float startX = car.transform().position().x;
    pedals().OnRightPedalBtnDown();
    EXPECT_TRUE(level().IsGamePlayRun);
    Seconds(4.0f);
    EXPECT_GT(car.transform().position().x - startX, 15.0f);
    EXPECT_GT(car.Distance(), 10);
    EXPECT_TRUE(car.isUseMotor());
    EXPECT_LT(car.motor2DMove.motorSpeed, 0.0f);  // negative drives toward +x
}

TEST_F(CarTest, BothPedalsBrakeBothJointsAndReleasingOneDrivesTheOtherWay) {
    Car& car = Ready(FlatTrack());
    pedals().OnRightPedalBtnDown();
    Seconds(1.0f);
    pedals().OnLeftPedalBtnDown();
    // No step runs between the second press and these checks, so the press itself must switch the
    // joints to braking.
    EXPECT_TRUE(car.isBrake());
    EXPECT_FALSE(car.isUseMotor());
    EXPECT_EQ(car.speedFactor, 0.0f);
    for (engine::WheelJoint2D* joint : {car.wjRight.Get(), car.wjLeft.Get()}) {
        // Braking also uses the joint's motor: a target speed of 0 with the brake torque holds the
        // wheel. That is why the joints have their motors on while isUseMotor, which stands for
        // driving, is false.
        EXPECT_TRUE(joint->useMotor());
        EXPECT_EQ(joint->motor().motorSpeed, 0.0f);
        EXPECT_EQ(joint->motor().maxMotorTorque, car.brakeMotorTorque);
    }
    Seconds(3.0f);
    EXPECT_NEAR(car.velocityWithSign(), 0.0f, 0.1f);
    pedals().OnRightPedalBtnUp();
    Steps(1);
    // The left pedal is still held, so one step after the release the car drives toward -x without
    // a new press.
    EXPECT_EQ(car.Dir(), -1);
    EXPECT_TRUE(car.isUseMotor());
}

TEST_F(CarTest, PedalAgainstMotionBrakesUntilTheCarAlmostStops) {
    Car& car = Ready(FlatTrack());
    pedals().OnLeftPedalBtnDown();
    Seconds(2.0f);
    pedals().OnLeftPedalBtnUp();
    ASSERT_LT(car.velocityWithSign(), -0.5f);
    pedals().OnRightPedalBtnDown();
    // Each step decides on the speed it starts with.
    int brakedSteps = 0;
    // The limit is a speed of -0.1: a step that starts at -0.3 must brake, one that starts at
    // -0.05 must drive. The speed is therefore read before the step, as the speed after it may
    // already lie on the other side.
    for (;;) {
        const float before = car.velocityWithSign();
        Steps(1);
        if (!car.isBrake()) {
            EXPECT_GE(before, -0.1f) << "drove while still rolling back";
            break;
        }
        EXPECT_LT(before, -0.1f) << "braked after the car slowed to 0.1";
        // At 0.02 s a step, 500 steps are ten seconds, which ends the loop if the car never comes
        // to a stop.
        ASSERT_LT(++brakedSteps, 500);
    }
    EXPECT_GT(brakedSteps, 1);
    EXPECT_TRUE(car.isUseMotor());
}

struct SlopeCase {
    const char* name;
    float slopeDegrees;  // > 0 rises toward +x
    bool rightPedal;
    float factorStep;    // growth of |speedFactor| in the first drive step
    float torqueFactor;  // drive torque / motorTorque
};

class SlopeTorqueTest : public CarTest, public testing::WithParamInterface<SlopeCase> {};

// Only going downhill changes the drive. On a 30 degree slope the first step adds 0.35 to the
// factor, 0.25 more than the acceleration of 0.1. The torque drops to 0.75 of motorTorque for gas
// downhill and rises to 1.25 for reverse downhill. Uphill gives the same values as flat ground.
// ReverseDown30 has a positive slope because the left pedal drives toward -x, down a track that
// rises toward +x.
TEST_P(SlopeTorqueTest, DownhillHelpsThePedalFactorAndScalesTheTorque) {
    const SlopeCase& c = GetParam();
    Car& car = Ready(Slope(c.slopeDegrees));
    // A fixed acceleration keeps the expected factor steps independent of the car's own data.
    car.acceleration = 0.1f;
    EXPECT_NEAR(car.GetSlopeAngle(), c.slopeDegrees, 0.5f);
    if (c.rightPedal)
        pedals().OnRightPedalBtnDown();
    else
        pedals().OnLeftPedalBtnDown();
    Steps(1);

    EXPECT_NEAR(std::abs(car.speedFactor), c.factorStep, 0.01f);
    EXPECT_NEAR(car.motor2DMove.maxMotorTorque, c.torqueFactor * car.motorTorque,
                0.02f * car.motorTorque);
}

INSTANTIATE_TEST_SUITE_P(Slopes, SlopeTorqueTest,
                         testing::Values(SlopeCase{"ForwardDown30", -30.0f, true, 0.35f, 0.75f},
                                         SlopeCase{"ReverseDown30", 30.0f, false, 0.35f, 1.25f},
                                         SlopeCase{"ForwardUp30", 30.0f, true, 0.1f, 1.0f},
                                         SlopeCase{"Flat", 0.0f, true, 0.1f, 1.0f}),
                         [](const testing::TestParamInfo<SlopeCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(CarTest, TwoWheelDriveGivesEachJointSevenTenthsOfTheTorque) {
    Car& car = Ready(FlatTrack(), "Jeep");
    ASSERT_EQ(car.powerSide, PowerSide::TwoPower);
    pedals().OnRightPedalBtnDown();
    Steps(2);
    for (engine::WheelJoint2D* joint : {car.wjRight.Get(), car.wjLeft.Get()}) {
        EXPECT_TRUE(joint->useMotor());
        // Flat ground leaves the torque unscaled, so only the split shows: 0.7 on each joint, 1.4
        // times motorTorque for the two together.
        EXPECT_FLOAT_EQ(joint->motor().maxMotorTorque, 0.7f * car.motorTorque);
    }
    EXPECT_EQ(car.wheelJoints.front(), car.wjLeft);  // the back joint comes first
}

TEST_F(CarTest, OneSideDriveBrakesWithItsFreeWheelWhenRollingBack) {
    Car& car = Ready(FlatTrack());  // front-driven
    pedals().OnRightPedalBtnDown();
    Steps(5);
    // Five steps of driving come first, so the motor is already running when the car is made to
    // roll back. Then only the free back wheel turns to braking, and isBrake is true although the
    // front wheel still drives.
    car.GetRigidbody().SetVelocity({-3.0f, 0.0f});
    Steps(1);
    EXPECT_TRUE(car.isBrake());
    EXPECT_EQ(car.wjLeft->motor().motorSpeed, 0.0f);
    EXPECT_EQ(car.wjLeft->motor().maxMotorTorque, car.brakeMotorTorque);
    EXPECT_LT(car.wjRight->motor().motorSpeed, 0.0f);  // the driven wheel keeps driving
}

TEST_F(CarTest, FourWheelDriveRollingBackWithGasKeepsDrivingBothWheels) {
    Car& car = Ready(Slope(15.0f), "Jeep");
    ASSERT_EQ(car.powerSide, PowerSide::TwoPower);
    pedals().OnRightPedalBtnDown();
    Steps(5);
    // The velocity points down along the 15 degree slope: 0.8 / 3 is about 0.267, close to the
    // tangent of 15 degrees, so the car neither lifts off nor is pushed into the ground.
    car.GetRigidbody().SetVelocity({-3.0f, -0.8f});  // slipping back down the hill
    Steps(1);
    EXPECT_TRUE(car.isBrake());
    // Brake and motor are both reported: with two driven wheels there is no free one to brake
    // with, so both joints keep the drive motor and its torque.
    EXPECT_TRUE(car.isUseMotor());
    for (engine::WheelJoint2D* joint : {car.wjRight.Get(), car.wjLeft.Get()}) {
        EXPECT_TRUE(joint->useMotor());
        EXPECT_LT(joint->motor().motorSpeed, 0.0f) << "drives toward +x";
        EXPECT_FLOAT_EQ(joint->motor().maxMotorTorque, car.motor2DMove.maxMotorTorque);
    }
    // Driving on, it climbs again.
    Seconds(3.0f);
    EXPECT_GT(car.velocityWithSign(), 0.5f);
}

TEST_F(CarTest, FourWheelDriveCoastingBackBrakesBothWheelsWhenTheGasComes) {
    Car& car = Ready(Slope(15.0f), "Jeep");
    pedals().OnLeftPedalBtnDown();
    pedals().OnLeftPedalBtnUp();  // the run goes, the car coasts back down
    Seconds(1.5f);
    ASSERT_LT(car.velocityWithSign(), -0.5f);
    // This sets the case apart from the one above: the motor is off when the gas comes, so both
    // wheels brake first instead of driving on.
    ASSERT_FALSE(car.isUseMotor());
    pedals().OnRightPedalBtnDown();
    Steps(1);
    EXPECT_TRUE(car.isBrake());
    EXPECT_FALSE(car.isUseMotor());
    for (engine::WheelJoint2D* joint : {car.wjRight.Get(), car.wjLeft.Get()}) {
        EXPECT_TRUE(joint->useMotor());
        EXPECT_EQ(joint->motor().motorSpeed, 0.0f);
        EXPECT_EQ(joint->motor().maxMotorTorque, car.brakeMotorTorque);
    }
}

TEST_F(CarTest, FlipsCountAtEachFurther340DegreesAndOnTheTurnBack) {
    Car& car = Ready(FlatTrack());
    pedals().OnRightPedalBtnDown();
    Steps(1);
    int flips = 0;
    auto counter = level().OnAddFlip.Subscribe([&] { ++flips; });
    // High above the track, where nothing touches the body and the pose is set directly.
    auto turnTo = [&](float degrees) {
        // The spin is cleared and the height set anew each time, so neither the last turn nor the
        // fall since then disturbs the next pose.
        car.GetRigidbody().SetAngularVelocity(0.0f);
        car.transform().SetPosition({car.transform().position().x, 200.0f, 0.0f});
        car.transform().SetRotation(degrees);
        Steps(2);  // the body takes the new pose in the first step, the car reads it in the next
        return flips;
    };
    // The reference starts at 0 and moves a full turn with each flip. 335 is short of 340; 345
    // counts and moves it to 360. 19 is 341 below that, which counts and moves it back to 0. 345
    // counts again, 690 is only 330 above 360, and 705 is 345 above it and counts.
    EXPECT_EQ(turnTo(335.0f), 0);
    EXPECT_EQ(turnTo(345.0f), 1);
    EXPECT_EQ(turnTo(19.0f), 2);  // back more than 340 from the moved reference
    EXPECT_EQ(turnTo(345.0f), 3);
    EXPECT_EQ(turnTo(690.0f), 3);
    EXPECT_EQ(turnTo(705.0f), 4);
    EXPECT_EQ(level().flips, 4);
    EXPECT_EQ(level().ReceiveCoinsRoad, 4 * 25);
}

TEST_F(CarTest, FuelBurnsEveryStepOfTheRunWhetherOrNotTheMotorRuns) {
    Car& car = Ready(FlatTrack(), "Taxi", true);
    ASSERT_FLOAT_EQ(car.bakSpace_Value, car.bakSpace);
    Steps(50);
    EXPECT_FLOAT_EQ(car.bakSpace_Value, car.bakSpace) << "no burn before the run starts";
    pedals().OnRightPedalBtnDown();
    pedals().OnLeftPedalBtnDown();  // braked, no motor
    Steps(50);
    // Fifty steps of 0.02 s make one second, so exactly one second of bakDecreaseSpeed is gone,
    // although both pedals brake and no motor runs.
    EXPECT_NEAR(car.bakSpace_Value, car.bakSpace - car.bakDecreaseSpeed * 1.0f, 1e-3f);
    EXPECT_NEAR(fuelGauge->lastRatio, car.bakSpace_Value / car.bakSpace, 1e-6f);
    // The next step burns a little more, so the gauge sees a ratio just under a tenth and must
    // have its warning up.
    car.bakSpace_Value = 0.1f * car.bakSpace;
    Steps(1);
    EXPECT_TRUE(fuelGauge->warningShown);
}

TEST_F(CarTest, AnEmptyTankLosesTheRunOnlyOnceTheCarHasStopped) {
    Car& car = Ready(FlatTrack(), "Taxi", true);
    pedals().OnRightPedalBtnDown();
    Seconds(3.0f);
    ASSERT_GT(car.velocityWithSign(), 3.0f);
    car.bakSpace_Value = 0.0f;
    Steps(1);
    EXPECT_FALSE(car.isUseMotor());
    EXPECT_FALSE(level().IsGamePlayEnded) << "still rolling";
    EXPECT_TRUE(car.CanControlCar());
    Seconds(1.0f);
    EXPECT_FALSE(level().IsGamePlayEnded) << "still rolling";
    // A speed of 0.5 would be rolling if only its size counted; the sign makes it a stop, so the
    // loss comes in this step.
    car.GetRigidbody().SetVelocity({-0.5f, 0.0f});  // rolling back counts as stopped
    Steps(1);
    ASSERT_TRUE(level().lossCause.has_value());
    EXPECT_EQ(*level().lossCause, CauseOfLoss::OutOfFuel);
    EXPECT_FALSE(car.CanControlCar());
}

TEST_F(CarTest, ARefillBeforeTheCarStopsRestoresMotorAndControl) {
    Car& car = Ready(FlatTrack(), "Taxi", true);
    pedals().OnRightPedalBtnDown();
    Seconds(3.0f);
    car.bakSpace_Value = 0.0f;
    Steps(1);
    // The gas pedal was never let go, so the motor must return in the next step without a new
    // press.
    car.ShargeBak();
    Steps(1);
    EXPECT_TRUE(car.isUseMotor());
    EXPECT_FALSE(level().IsGamePlayEnded);
}

TEST_F(CarTest, TheEmergencyRefillAddsItsShareUpToAFullTank) {
    struct Case {
        float before;
        float after;
    };
    Car& car = Ready(FlatTrack(), "Taxi", true);
    ASSERT_FLOAT_EQ(car.bakEmergencyValue, 30.0f);
    ASSERT_FLOAT_EQ(car.bakSpace, 100.0f);
    // 10 + 30 gives 40, 85 + 30 would be 115 and is cut to 100, and a full tank stays full. The
    // two assertions above pin the share and the tank size that these numbers rest on.
    for (const Case& c : {Case{10.0f, 40.0f}, Case{85.0f, 100.0f}, Case{100.0f, 100.0f}}) {
        car.bakSpace_Value = c.before;
        car.ShargeEmergencyFuel();
        EXPECT_FLOAT_EQ(car.bakSpace_Value, c.after) << "from " << c.before;
    }
}

TEST_F(CarTest, AnEmptyTankGreysTheConsumablesOutAndOnlyAFullRefillAllowsThemAgain) {
    Car& car = Ready(FlatTrack(), "Taxi", true);
    ASSERT_EQ(consumableButtons.size(), 3u);
    pedals().OnRightPedalBtnDown();
    Seconds(3.0f);
    car.bakSpace_Value = 0.0f;
    Steps(1);
    for (const RecordingConsumableButton* button : consumableButtons)
        EXPECT_EQ(button->allowed, std::optional(false));

    // Rolling on, the emergency refill brings back the motor but not the consumables.
    ASSERT_GT(car.velocityWithSign(), 1.0f);
    car.ShargeEmergencyFuel();
    Steps(1);
    EXPECT_TRUE(car.isUseMotor());
    // The refill puts in the full share, and the single step after it has already burnt 0.02 s of
    // fuel.
    EXPECT_FLOAT_EQ(car.bakSpace_Value, car.bakEmergencyValue - car.bakDecreaseSpeed * 0.02f);
    for (const RecordingConsumableButton* button : consumableButtons)
        EXPECT_EQ(button->allowed, std::optional(false));

    car.ShargeBak();
    // No step runs after the full refill, so the refill itself must tell the buttons.
    for (const RecordingConsumableButton* button : consumableButtons)
        EXPECT_EQ(button->allowed, std::optional(true));
}

TEST_F(CarTest, TheEmergencyRefillRestartsADryCarStillRolling) {
    Car& car = Ready(FlatTrack(), "Taxi", true);
    pedals().OnRightPedalBtnDown();
    Seconds(3.0f);
    car.bakSpace_Value = 0.0f;
    Seconds(0.5f);
    ASSERT_FALSE(car.isUseMotor());
    ASSERT_FALSE(level().IsGamePlayEnded);
    car.ShargeEmergencyFuel();
    Seconds(2.0f);
    EXPECT_TRUE(car.isUseMotor());
    EXPECT_TRUE(car.CanControlCar());
    EXPECT_GT(car.velocityWithSign(), 3.0f);
    EXPECT_FALSE(level().IsGamePlayEnded);
}

TEST_F(CarTest, TheDistanceRecordNeverDecreases) {
    Car& car = Ready(FlatTrack());
    EXPECT_EQ(car.Distance(), 0);
    pedals().OnRightPedalBtnDown();
    Seconds(3.0f);
    pedals().OnRightPedalBtnUp();
    // The car still rolls forward after the release and may push the record further, which is why
    // the last check asks for at least `best` and not for an equal value.
    const int best = car.RecordedDistanceInLevel();
    EXPECT_GT(best, 5);
    pedals().OnLeftPedalBtnDown();
    Seconds(4.0f);
    EXPECT_LT(car.Distance(), best);
    EXPECT_GE(car.RecordedDistanceInLevel(), best);
}

TEST_F(CarTest, BodyColliderHitsOnTheGroundReachTheGroundSensor) {
    Car& car = Ready(FlatTrack());
    EXPECT_TRUE(car.ChechOnGroud->OnGround());
    car.transform().SetPosition({0.0f, 30.0f, 0.0f});
    // Two steps are needed: the body takes the new pose in the first and the car reads it in the
    // next.
    Steps(2);
    EXPECT_FALSE(car.ChechOnGroud->OnGround());
}

}  // namespace
}  // namespace driving_test
