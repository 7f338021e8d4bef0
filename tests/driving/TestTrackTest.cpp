// The shipped cars on the shipped test track: each climbs the hill and finishes, air time pays
// only from the jump on (not for the drop at the start), and a nose-down push in the air over
// the jump turns the car over.
#include <gmock/gmock.h>

#include "tests/driving/DrivingFixture.h"

namespace driving_test {
namespace {

/// Where the track's jump leaves the ground, x.
constexpr float kJumpEdge = 88.0f;

class TestTrackTest : public DrivingTest, public testing::WithParamInterface<const char*> {
protected:
    Car& Start(const char* carName) {
        LevelScenes::RegisterFolder(engine(), kData / "levels");
        auto run = std::make_shared<Level>();
        run->SceneName = "Test track";
        game->selectedLevel = run;
        game->selectedCarTemplate = engine().templates().Find(carName);
        engine().LoadScene("Test track");
        airTime_ = level().OnAddAirTime.Subscribe(
            [this](float) { airTimeAt.push_back(level().carCS->transform().position().x); });
        Seconds(2.1f);  // the pedals open after 2 s
        pedals().OnRightPedalBtnDown();
        return *level().carCS;
    }
    /// Steps until the run ends or `seconds` have passed; `each` runs after every step.
    template <typename Each>
    void RunFor(float seconds, Each each) {
        for (float t = 0; t < seconds && !level().IsGamePlayEnded; t += 0.02f) {
            Steps(1);
            each();
        }
    }

    std::vector<float> airTimeAt;

private:
    engine::Subscription airTime_;
};

TEST_P(TestTrackTest, TheRightPedalClimbsTheHillJumpsAndFinishes) {
    Car& car = Start(GetParam());
    RunFor(60.0f, [] {});
    EXPECT_TRUE(level().__isDone);
    EXPECT_GE(car.RecordedDistanceInLevel(), level().allRoadDoistance - 1);  // the first unit is 0
    ASSERT_FALSE(airTimeAt.empty()) << "the jump pays air time";
    EXPECT_GT(airTimeAt.front(), kJumpEdge) << "the drop at the start pays nothing";
}

INSTANTIATE_TEST_SUITE_P(Cars, TestTrackTest, testing::Values("Taxi", "Pickup", "Jeep"));

TEST_F(TestTrackTest, PushingTheNoseDownOverTheJumpFlipsTheCar) {
    Car& car = Start("Jeep");
    bool pushed = false;
    RunFor(60.0f, [&] {
        if (!pushed && car.transform().position().x > kJumpEdge + 1 &&
            !car.ChechOnGroud->OnGround()) {
            pedals().OnRightPedalBtnUp();
            pedals().OnLeftPedalBtnDown();
            pushed = true;
        }
    });
    EXPECT_TRUE(pushed);
    EXPECT_GE(level().flips, 1);
    EXPECT_LT(car.transform().rotation(), -340.0f) << "nose down turns clockwise";
}

}  // namespace
}  // namespace driving_test
