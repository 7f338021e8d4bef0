// Ragdoll characters: seating, the death sensors, one death and one loss, and the driver
// riding the test track.
#include <gtest/gtest.h>

#include "driving/car/Character.h"
#include "driving/car/CharacterTemplates.h"
#include "driving/level/LevelSections.h"
#include "engine/physics/Collider2D.h"
#include "tests/driving/DrivingFixture.h"

namespace driving_test {
namespace {

// Starts a run through the fixture or from a level file, steps it, then reads the joints, flags,
// layers and torso position of the characters in it. The constructor registers the character
// templates first, since seating a driver and instantiating a passenger both draw on them. The
// lookups go through the current level handler on each call, so they follow the newest run and
// need one to have started.
class CharacterTest : public DrivingTest {
protected:
    CharacterTest() { CharacterTemplates::RegisterFolder(engine(), kData / "characters"); }

    Character& Driver() { return *LevelHandler::Instance->Driver; }

    // Takes the first child of the driver's object, so the order of children in the character
    // template matters: with another part in front, the distance checks would measure that part.
    engine::Rigidbody2D& Torso() {
        return *Driver()
                    .gameObject()
                    .transform()
                    .GetChild(0)
                    .gameObject()
                    .GetComponent<engine::Rigidbody2D>();
    }

    /// Torso distance from the car body's origin, which the seat is next to.
    float OffSeat(const Car& car) {
        // Straight-line distance, so a slip in any direction counts: 0.3 across and 0.4 up gives
        // 0.5.
        const engine::Vector2 d = Torso().position() - car.GetRigidbody().position();
        return std::hypot(d.x, d.y);
    }

    bool AllOnLayer(const Character& character, const char* layer) {
        for (auto* part : character.gameObject().GetComponentsInChildren<engine::Collider2D>(true))
            if (part->layer() != DrivingLayers::Layer(layer)) return false;
        return true;
    }
};

TEST_F(CharacterTest, AnySelectionSeatsTheDefaultDriverWithItsThreeJoints) {
    Drive(FlatTrack(), "Jeep");
    Steps(1);
    Character& driver = Driver();
    EXPECT_TRUE(driver.isDriver);
    EXPECT_TRUE(driver.sitJoint->isConnected());
    EXPECT_TRUE(driver.handJointFront->isConnected());
    EXPECT_TRUE(driver.feetJointFront->isConnected());
    EXPECT_TRUE(AllOnLayer(driver, "character"));
}

TEST_F(CharacterTest, AnAnchorAtMinusThreeOrLowerLeavesItsJointOff) {
    Car& car = Drive(FlatTrack(), "Jeep");
    struct Case {
        float handY;
        bool connected;
    };
    // The limit is inclusive: -3 and -3.5 leave the hand joint off, -2.99 connects it. Only the
    // hand's height changes, so the seat joint must hold in all three passes.
    for (const Case c : {Case{-3.0f, false}, Case{-3.5f, false}, Case{-2.99f, true}}) {
        Character& passenger = *engine().Instantiate("Passenger").GetComponent<Character>();
        passenger.JoinToCar(1, {0, 0.6f}, {-0.05f, 0.4f}, {0.45f, c.handY}, {0.75f, 0.05f},
                            car.GetRigidbody(), false);
        Steps(1);
        EXPECT_EQ(passenger.handJointFront->isConnected(), c.connected) << c.handY;
        EXPECT_TRUE(passenger.sitJoint->isConnected());
    }
}

TEST_F(CharacterTest, TheDriverDiesOnceAndLosesTheRunOnlyWhenNothingElseLostItFirst) {
    struct Case {
        bool fuelRanOutFirst;
        CauseOfLoss cause;
    };
    // Each case starts a new drive, so the loss recorded by the first cannot leak into the second.
    for (const Case c :
         {Case{false, CauseOfLoss::DeadDriver}, Case{true, CauseOfLoss::OutOfFuel}}) {
        Drive(FlatTrack(), "Jeep");
        if (c.fuelRanOutFirst) level().Loss(CauseOfLoss::OutOfFuel);
        Driver().Dead();
        // The second call must change nothing: the cause, the flag and the released seat are
        // checked after both.
        Driver().Dead();
        Steps(1);
        // An assertion that stops the test, because the next line reads the optional's value.
        ASSERT_TRUE(level().lossCause.has_value());
        EXPECT_EQ(*level().lossCause, c.cause);
        EXPECT_TRUE(Driver().isDead);
        EXPECT_FALSE(Driver().sitJoint->isConnected());
        EXPECT_TRUE(AllOnLayer(Driver(), DrivingLayers::kFailObject));
    }
}

TEST_F(CharacterTest, AHeadOnTheGroundKillsAPassengerWithoutLosingATestDrive) {
    Drive(FlatTrack(), "Jeep");
    engine::GameObject& loose = engine().Instantiate("Passenger");
    loose.transform().SetPosition({-20, 1.2f, 0});
    loose.transform().SetRotation(180.0f);  // head first
    Seconds(2.0f);
    auto& passenger = *loose.GetComponent<Character>();
    EXPECT_TRUE(passenger.isDead);
    EXPECT_TRUE(AllOnLayer(passenger, DrivingLayers::kFailObject));
    // The passenger was never joined to the car, and its death must not end the run.
    EXPECT_FALSE(level().IsGamePlayEnded);
}

TEST_F(CharacterTest, TheSeatedDriverRidesTheTestTrackAndFallsOffWhenDead) {
    LevelFile track = LoadLevelFile(kData / "levels" / "test-track.level.json");
    // The name is set before the move, which gives the level away; LoadScene then finds it by this
    // name.
    track.sceneName = "Ride";
    LevelScenes::Register(engine(), std::move(track));
    game->selectedCarTemplate = engine().templates().Find("Jeep");
    engine().LoadScene("Ride");
    Car& car = *LevelHandler::Instance->carCS;
    Steps(1);  // the controller allows the run on its first frame
    OpenPedals();
    pedals().OnRightPedalBtnDown();
    float worst = 0.0f;
    // The distance is taken after each step, so a driver who is thrown out and drops back near the
    // seat still fails the test. One look at the end would miss that.
    for (int step = 0; step < 300; ++step) {
        Steps(1);
        worst = std::max(worst, OffSeat(car));
    }
    // Staying in the seat proves little in a standing car, so the ride itself is checked first.
    EXPECT_GT(car.transform().position().x, 10.0f);
    EXPECT_LT(worst, 1.0f) << "the driver stays in the car";
    EXPECT_FALSE(Driver().isDead);

    pedals().OnRightPedalBtnUp();
    Driver().Dead();
    Seconds(2.0f);
    EXPECT_LT(Torso().position().y, car.GetRigidbody().position().y)
        << "a dead driver falls out through the car";
    EXPECT_TRUE(AllOnLayer(Driver(), DrivingLayers::kFailObject));
}

}  // namespace
}  // namespace driving_test
