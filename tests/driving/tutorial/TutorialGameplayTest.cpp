// The air-rotation lesson of the first mission, on the virtual clock from the game's own boot of
// a new player into "M 1 T": the freeze at the start zone, the card, the slow motion with the
// stiffened car until the stop zone and the return to normal speed; once only; and the ramps'
// end values whatever happens on the way.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

#include "app/GameRunner.h"
#include "app/GameSetup.h"
#include "core/GameManager.h"
#include "driving/car/Car.h"
#include "driving/control/InputSystemGamePlayManager.h"
#include "driving/control/ScriptedPedals.h"
#include "driving/hud/StoryHandlerLevel.h"
#include "driving/run/LevelHandler.h"
#include "driving/tools/TestDrive.h"
#include "driving/tutorial/TutorialCardAnimator.h"
#include "driving/tutorial/TutorialGameplay.h"
#include "engine/core/Engine.h"
#include "engine/physics/Joints2D.h"
#include "engine/platform/Services.h"
#include "engine/render/RenderModule.h"
#include "engine/render/RenderTarget.h"
#include "engine/time/Clock.h"
#include "engine/ui/UiPainter.h"
#include "tests/support/HeadlessEngine.h"
#include "tests/support/Taps.h"

namespace {

using namespace std::chrono_literals;
using engine::platform::Services;

constexpr double kFrame = 1.0 / 61.0;
/// Frames a drive to the lesson's zones may take.
constexpr int kFrameLimit = 60 * 61;

class TutorialGameplayTest : public test_support::HeadlessEngineTest {
protected:
    TutorialGameplayTest() {
        // The Tehran zone, so the region notice does not hold the boot.
        Services::SetTimeZone(std::make_unique<engine::platform::FixedTimeZone>(3h + 30min));
    }
    void TearDown() override {
        HeadlessEngineTest::TearDown();
        Services::ResetToDefaults();
    }

    /// A new player's boot into the first mission, as `game --headless` launches it; drawn into
    /// `target` when one is given.
    void BootIntoTheFirstMission(engine::render::RenderTarget* target = nullptr) {
        game::RegisterGame(engine());
        game::AddPlayModules(engine(), target, true);
        engine().Start();
        ASSERT_TRUE(FramesUntil([] {
            return TutorialGameplay::Instance && LevelHandler::Instance &&
                   InputSystemGamePlayManager::Instance &&
                   InputSystemGamePlayManager::Instance->CanUseInput;
        }));
    }

    /// Frames until `done` holds; a story the mission opens with is skipped as a player would.
    bool FramesUntil(const std::function<bool()>& done, int limit = kFrameLimit) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            SkipStory();
            engine().Tick(kFrame);
        }
        return done();
    }
    void SkipStory() {
        StoryHandlerLevel* story = StoryHandlerLevel::Instance.Get();
        if (story && story->isShowing() && story->_skipBtnDialog->gameObject().activeInHierarchy())
            test_support::TapCentre(engine(), *story->_skipBtnDialog);
    }
    /// Lets the skilled scripted player drive the new player's run into the start zone, as the
    /// boot's own first run is driven in the tests of the way home.
    void DriveIntoTheLesson() {
        engine().CreateObject("Scripted pedals").AddComponent<ScriptedPedals>().skilled = true;
        ASSERT_TRUE(FramesUntil([] { return lesson()._isTrrigered; }));
    }
    /// Frames, counted, until the time scale stands at `scale`.
    int FramesUntilScale(float scale) {
        int frames = 0;
        while (engine::Time::timeScale() != scale && frames < kFrameLimit) {
            engine().Tick(kFrame);
            ++frames;
        }
        return frames;
    }

    static TutorialGameplay& lesson() { return *TutorialGameplay::Instance; }
    static Car& car() { return *LevelHandler::Instance->carCS; }
    static bool CanvasShown() { return lesson()._tutorialCanvas->activeInHierarchy(); }
    static bool ZonesOn() {
        return lesson()._trrigerCollder->activeSelf() && lesson()._stopTriggerCollder->activeSelf();
    }
};

bool SameSuspension(const engine::JointSuspension2D& a, const engine::JointSuspension2D& b) {
    return a.frequency == b.frequency && a.dampingRatio == b.dampingRatio && a.angle == b.angle;
}

TEST_F(TutorialGameplayTest, TheFirstRunFreezesAtTheStartZoneAndGoesOnSlowlyUntilTheStopZone) {
    BootIntoTheFirstMission();
    ASSERT_TRUE(ZonesOn());
    EXPECT_FALSE(CanvasShown());
    const engine::JointSuspension2D back = car().wjLeft->suspension();
    const engine::JointSuspension2D front = car().wjRight->suspension();
    const float airRotation = car().AddSpeedRotation();
    const float maxRotation = car().maxRotationSpeed();
    DriveIntoTheLesson();

    // Down by 0.01 a frame, the physics step with it, to a standstill.
    engine().Tick(kFrame);
    EXPECT_NEAR(engine::Time::timeScale(), 0.99f, 1e-5f);
    EXPECT_NEAR(engine::Time::fixedDeltaTime(), 0.02f * 0.99f, 1e-6f);
    EXPECT_NEAR(FramesUntilScale(0.0f), 99, 1);
    EXPECT_EQ(engine::Time::fixedDeltaTime(), 0.0f);
    engine().Tick(kFrame);  // the routine goes on from its ramp
    EXPECT_TRUE(CanvasShown());
    EXPECT_EQ(car().maxRotationSpeed(), 4.0f * maxRotation);
    for (const auto& joint : {car().wjLeft, car().wjRight}) {
        EXPECT_EQ(joint->suspension().angle, 0.0f);
        EXPECT_EQ(joint->suspension().frequency, 1e12f);
        EXPECT_EQ(joint->suspension().dampingRatio, 1.0f);
    }
    const auto mounts = car().gameObject().GetComponentsInChildren<engine::FixedJoint2D>(true);
    ASSERT_FALSE(mounts.empty());
    for (const engine::FixedJoint2D* mount : mounts) {
        EXPECT_EQ(mount->frequency(), 0.0f);
        EXPECT_EQ(mount->dampingRatio(), 0.0f);
    }

    // The card plays a moment later while the car stands still in the air.
    const engine::Vector2 frozenAt = car().GetRigidbody().position();
    TutorialCardAnimator& card = *lesson()._animator;
    engine().Advance(0.1);
    EXPECT_TRUE(card.lastTrigger().empty());
    engine().Advance(0.1);
    EXPECT_EQ(card.lastTrigger(), "Play");
    engine().Advance(2.85);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_EQ(car().GetRigidbody().position().x, frozenAt.x);

    // Up by 0.005 a frame to slow motion, where air rotation keeps its strength per second.
    FramesUntil([] { return engine::Time::timeScale() > 0.0f; });
    EXPECT_NEAR(engine::Time::timeScale(), 0.005f, 1e-6f);
    EXPECT_NEAR(FramesUntilScale(0.3f), 59, 1);
    EXPECT_FLOAT_EQ(engine::Time::fixedDeltaTime(), 0.006f);
    EXPECT_NEAR(car().AddSpeedRotation(), airRotation * 11.111f, airRotation * 0.01f);
    ASSERT_TRUE(FramesUntil([] { return lesson()._isStop; })) << TestDrive::Outcome();

    // Released at the stop zone: suspensions back, then normal speed exactly, and the run goes
    // on to the finish.
    FramesUntilScale(1.0f);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_EQ(engine::Time::fixedDeltaTime(), 0.02f);
    EXPECT_EQ(car().AddSpeedRotation(), airRotation);
    EXPECT_TRUE(SameSuspension(car().wjLeft->suspension(), back));
    EXPECT_TRUE(SameSuspension(car().wjRight->suspension(), front));
    EXPECT_EQ(car().maxRotationSpeed(), 4.0f * maxRotation) << "kept for the rest of the run";
    engine().Advance(2.05);
    EXPECT_EQ(card.lastTrigger(), "Hide");
    EXPECT_TRUE(CanvasShown());
    engine().Advance(0.5);
    EXPECT_FALSE(CanvasShown());
    EXPECT_TRUE(FramesUntil([] { return LevelHandler::Instance->IsGamePlayEnded; }, 240 * 61));
    EXPECT_TRUE(LevelHandler::Instance->__isDone) << TestDrive::Outcome();
}

// Written for review (docs/screenshots/) when JADDE_TUTORIAL_AIR_PNG names a file.
TEST_F(TutorialGameplayTest, TheCardShowsOverTheFrozenRun) {
    BootIntoTheFirstMission();
    DriveIntoTheLesson();
    // Drawn from here on only, which spares drawing the drive up to the zone.
    engine::render::OffscreenTarget target{1280, 720};
    auto drawing = std::make_unique<engine::render::RenderModule>(target);
    drawing->AddOverlay(std::make_unique<engine::ui::UiPainter>());
    engine().AddModule(std::move(drawing));
    FramesUntilScale(0.0f);
    engine().Advance(1.0);  // the card in, its car tipped

    const engine::render::Image frame = engine::render::ReadPixels(target.renderer());
    if (const char* file = std::getenv("JADDE_TUTORIAL_AIR_PNG")) frame.SavePng(file);
    // The card's gold rim under the mini-map, its dark face inside.
    const SDL_Color rim = frame.PixelAt(640, 84 + 1);
    EXPECT_GT(rim.r, 200);
    EXPECT_GT(rim.g, 150);
    const SDL_Color face = frame.PixelAt(640, 84 + 30);
    EXPECT_LT(face.r, 80);
}

TEST_F(TutorialGameplayTest, TheLessonRunsOnceAndEndsAtNormalSpeedAfterAPauseAndAnEarlyStop) {
    BootIntoTheFirstMission();
    lesson().Trigger();
    lesson().Trigger();  // the car body's second collider in the zone
    engine().Tick(kFrame);
    EXPECT_NEAR(engine::Time::timeScale(), 0.99f, 1e-5f) << "one ramp, not two";
    // A pause from the pause menu in the middle of the freeze ends the ramp where it left time.
    LevelHandler::Instance->PauseGamePlay();
    engine().Tick(kFrame);
    EXPECT_EQ(engine::Time::fixedDeltaTime(), 0.0f);
    // Resumed during the card, and the stop zone reached before the slow motion: the slow
    // motion is taken at once from the resumed speed, and the car released at once.
    LevelHandler::Instance->ResumeGamePlay();
    lesson().StopTrigger();
    engine().Advance(3.2);
    EXPECT_GT(engine::Time::timeScale(), 0.3f);
    FramesUntilScale(1.0f);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_EQ(engine::Time::fixedDeltaTime(), 0.02f);
}

TEST_F(TutorialGameplayTest, OnlyTheFirstMissionRunHasTheLesson) {
    BootIntoTheFirstMission();
    ASSERT_TRUE(ZonesOn());
    GameManager::Instance->RestartLevel();
    ASSERT_TRUE(FramesUntil([] {
        return TutorialGameplay::Instance && LevelHandler::Instance &&
               !LevelHandler::Instance->__isFirstOpenedLevel;
    }));
    EXPECT_FALSE(ZonesOn()) << "the mission's record, saved by the first run, turns it off";
    EXPECT_FALSE(CanvasShown());
}

}  // namespace
