// The shipped cars on the shipped test track: each climbs the hill and finishes, air time pays
// only from the jump on (not for the drop at the start), and a nose-down push in the air over
// the jump turns the car over.
#include <gmock/gmock.h>

#include "engine/input/Input.h"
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

INSTANTIATE_TEST_SUITE_P(Cars, TestTrackTest,
                         testing::Values("Taxi", "Pickup", "Jeep", "Sedan", "Truck", "DoubleCab"));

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

TEST_F(TestTrackTest, TheOnScreenGasPedalDrivesAndEscapePausesTheRun) {
    Car& car = Start("Taxi");
    pedals().OnRightPedalBtnUp();  // only the on-screen pedal drives from here
    SDL_Event press{};
    press.type = SDL_MOUSEBUTTONDOWN;
    press.button.button = SDL_BUTTON_LEFT;
    press.button.x = 1165;  // the gas pedal, bottom right (window y runs down)
    press.button.y = 595;
    engine::Input::Current().Feed(press);
    const float startX = car.transform().position().x;
    Seconds(2.0f);
    EXPECT_GT(car.transform().position().x, startX + 1.0f);

    SDL_Event escape{};
    escape.type = SDL_KEYDOWN;
    escape.key.keysym.sym = SDLK_ESCAPE;
    engine::Input::Current().Feed(escape);
    engine().AdvanceFrames(1);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.0f);
    engine::Input::Current().Feed(escape);
    engine().AdvanceFrames(1);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
}

}  // namespace
}  // namespace driving_test
