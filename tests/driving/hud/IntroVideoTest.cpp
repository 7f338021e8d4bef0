// The intro clip of a mission scene built from its level section: played on the first opening
// before control, the skip button after the first tap, the done action once, clips that cannot
// play starting the mission as without one, and a scripted pedal held through a clip starting
// the run once it ends.
#include <gtest/gtest.h>

#include <fstream>

#include "driving/car/Car.h"
#include "driving/control/ScriptedPedals.h"
#include "driving/hud/TimeLineVideoController.h"
#include "driving/run/LevelHandlerTaxi.h"
#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "tests/driving/ModeLevelFixture.h"
#include "tests/support/TestClip.h"
#include "tests/support/Taps.h"

namespace driving_test {
namespace {

constexpr double kClipSeconds = 1.2;  // 12 pictures at 10 a second
constexpr double kPlayDelay = 0.5;

nlohmann::json Taxi() {
    return {{"kind", "taxi"}, {"car", "Taxi"}, {"passengers", nlohmann::json::array()}};
}

std::shared_ptr<TaxiLevel> Mission(int id) {
    auto level = std::make_shared<TaxiLevel>();
    level->levelType = LevelType::mission;
    level->levelID = id;
    return level;
}

class IntroVideoTest : public ModeLevelTest {
protected:
    IntroVideoTest() {
        std::filesystem::create_directories(dataDir_.path() / "video");
        test_support::WriteTestClip(dataDir_.path() / "video" / "intro.mp4", 12, 10);
        levelSource = (dataDir_.path() / "levels" / "intro.level.json").string();
    }

    /// Opens mission `id` with `clip` as its intro; a replay when `playedBefore`.
    void Open(const std::string& clip, bool playedBefore = false, int id = 0) {
        if (playedBefore) LevelsDataManagers::Instance->InitNewLevelData(id, LevelType::mission);
        moreSections = {{"introVideo", {{"clip", clip}}}};
        Load(Taxi(), Mission(id), "Taxi");
    }

    TimeLineVideoController& video() { return *TimeLineVideoController::instance; }
    LevelHandler& mission() { return *LevelHandler::Instance; }
    bool LayerShown() { return video()._canvas->activeInHierarchy(); }
    bool SkipShown() { return video()._skipBtn->gameObject().activeInHierarchy(); }

    /// A tap on the centre of `element`, through the pointer as a player's finger.
    void Tap(engine::Component& element) { test_support::TapCentre(engine(), element); }
};

TEST_F(IntroVideoTest, AFirstOpeningPlaysTheClipToItsEndBeforeThePlayerGetsControl) {
    Open("intro.mp4");
    EXPECT_TRUE(mission().__isFirstShowVideo);
    EXPECT_TRUE(LayerShown());
    EXPECT_FALSE(mission().__canRunGameplay);
    EXPECT_FALSE(mission().carCS->CanControlCar());
    engine().Advance(kPlayDelay - 0.05);
    EXPECT_FALSE(video()._videoPlayer->isPlaying());
    engine().Advance(0.1);
    EXPECT_TRUE(video()._videoPlayer->isPlaying());
    // Without a tap the skip button never shows.
    engine().Advance(kClipSeconds - 0.1);
    EXPECT_FALSE(SkipShown());
    EXPECT_TRUE(mission().__isFirstShowVideo);
    engine().Advance(0.1);
    EXPECT_FALSE(LayerShown());
    EXPECT_FALSE(mission().__isFirstShowVideo);
    EXPECT_TRUE(mission().__canRunGameplay);
    EXPECT_TRUE(mission().carCS->CanControlCar());
}

TEST_F(IntroVideoTest, AReplayStartsWithoutTheClip) {
    Open("intro.mp4", true);
    EXPECT_FALSE(mission().__isFirstShowVideo);
    EXPECT_FALSE(LayerShown());
    EXPECT_TRUE(mission().__canRunGameplay);
}

TEST_F(IntroVideoTest, TheFirstTapShowsSkipAndSkippingRunsTheDoneActionOnlyOnce) {
    Open("intro.mp4", true);
    int done = 0;
    ASSERT_TRUE(video().PlayVideo([&] { ++done; }));
    engine().Advance(kPlayDelay + 0.2);
    Tap(*video()._overBtn);
    EXPECT_TRUE(SkipShown());
    // A second tap on the picture changes nothing.
    Tap(*video()._overBtn);
    EXPECT_TRUE(SkipShown());
    EXPECT_EQ(done, 0);
    Tap(*video()._skipBtn);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(LayerShown());
    EXPECT_FALSE(video()._videoPlayer->isPlaying());
    // The clip's end would have come now; it must not run the done action again.
    engine().Advance(kClipSeconds);
    EXPECT_EQ(done, 1);
}

TEST_F(IntroVideoTest, ASkipBeforeTheClipStartsKeepsItFromStarting) {
    Open("intro.mp4", true);
    int done = 0;
    ASSERT_TRUE(video().PlayVideo([&] { ++done; }));
    Tap(*video()._overBtn);
    Tap(*video()._skipBtn);
    engine().Advance(kPlayDelay + kClipSeconds);
    EXPECT_FALSE(video()._videoPlayer->isPlaying());
    EXPECT_EQ(done, 1);
}

TEST_F(IntroVideoTest, AClipThatCannotPlayStartsTheMissionAsWithoutOne) {
    std::ofstream(dataDir_.path() / "video" / "notes.mp4") << "a text, not a clip\n";
    int id = 0;
    for (const char* clip : {"missing.mp4", "notes.mp4"}) {
        SCOPED_TRACE(clip);
        Open(clip, false, id++);
        EXPECT_FALSE(mission().__isFirstShowVideo);
        EXPECT_FALSE(LayerShown());
        EXPECT_TRUE(mission().__canRunGameplay);
        EXPECT_TRUE(mission().carCS->CanControlCar());
        EXPECT_TRUE(log_.Contains(engine::LogType::Error, clip));
    }
}

TEST_F(IntroVideoTest, ARightPedalScriptedThroughALongClipStartsTheRunWhenItEnds) {
    // Longer than the two seconds after which the pedals' gate opens.
    constexpr double kLongClipSeconds = 4.0;
    test_support::WriteTestClip(dataDir_.path() / "video" / "long.mp4", 40, 10);
    Open("long.mp4");
    // As a scripted drive holds it, from the scene's first frame.
    engine().CreateObject("Scripted pedals").AddComponent<ScriptedPedals>().holdRight = true;
    engine().Advance(kPlayDelay + kLongClipSeconds - 1.0);
    ASSERT_TRUE(pedals().CanUseInput);
    ASSERT_TRUE(mission().__isFirstShowVideo);
    EXPECT_FALSE(mission().IsGamePlayRun);
    engine().Advance(1.5);
    ASSERT_FALSE(mission().__isFirstShowVideo);
    EXPECT_TRUE(mission().IsGamePlayRun);
    const float clipEndX = mission().carCS->GetRigidbody().position().x;
    engine().Advance(2.0);
    EXPECT_GT(mission().carCS->GetRigidbody().position().x, clipEndX + 2.0f);
}

TEST_F(IntroVideoTest, AClipNameThatIsAPathIsRefusedWhenTheLevelLoads) {
    LevelFile level;
    for (const char* clip : {"../secret.mp4", "sub/intro.mp4"}) {
        SCOPED_TRACE(clip);
        EXPECT_THROW(ReadSections({{"introVideo", {{"clip", clip}}}}, level),
                     engine::data::DataFileError);
    }
}

}  // namespace
}  // namespace driving_test
