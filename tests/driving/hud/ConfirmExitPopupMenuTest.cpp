// The exit question of a single-ticket event run, opened from the pause menu of a paused run.
#include <gmock/gmock.h>

#include "core/AudioManager.h"
#include "core/SceneLoader.h"
#include "driving/hud/ConfirmExitPopupMenu.h"
#include "driving/hud/UIManagerLevel.h"
#include "engine/input/Input.h"
#include "engine/ui/Screen.h"
#include "events/EventSceneModifier.h"
#include "events/EventTicket.h"
#include "menus/MenuTemplates.h"
#include "tests/driving/DrivingFixture.h"
#include "tests/support/Taps.h"

namespace driving_test {
namespace {

class RecordingAudio : public AudioManager {
public:
    void playSound(std::string_view name) override { played.emplace_back(name); }
    std::vector<std::string> played;
};

class ConfirmExitPopupMenuTest : public DrivingTest {
protected:
    /// A paused single-ticket event run whose pause menu's exit was pressed.
    ConfirmExitPopupMenu& AskToLeave() {
        RegisterMenuTemplates(engine().templates());
        Drive(FlatTrack());
        engine().AdvanceFrames(1);
        OpenPedals();
        pedals().OnRightPedalBtnDown();
        engine().AdvanceFrames(1);
        game->isEventLevel = true;
        game->activeTicket = static_cast<int>(EventTicket::SingleTicket);
        // The event level's scene modifier holds the question's template.
        auto& modifier = engine().CreateObject("Event").AddComponent<EventSceneModifier>();
        modifier.ConfirmExitPopUp = engine().templates().Find(ConfirmExitPopupMenu::kTemplateName);
        EventSceneModifier::Instance = &modifier;
        // The boot scene's loader, which the root object's way home goes through.
        loader = &engine()
                      .CreateObject("Scene Loader", &game->transform())
                      .AddComponent<SceneLoader>();
        audio = &engine().CreateObject("Sounds").AddComponent<RecordingAudio>();
        AudioManager::Instance = audio;

        screen = UIManagerLevel::Instance.Get();
        screen->_pauseBtn->onClick().Invoke();
        engine().Advance(0.5);
        Tap(*screen->_exitBtn_pauseMenu);
        auto* question = screen->__menus_Canvas->gameObject().GetComponentInChildren<ConfirmExitPopupMenu>();
        EXPECT_NE(question, nullptr);
        return *question;
    }

    /// A press and release over the middle of the element, through the level's event system.
    void Tap(engine::Component& element) { test_support::TapCentre(engine(), element); }

    UIManagerLevel* screen = nullptr;
    SceneLoader* loader = nullptr;
    RecordingAudio* audio = nullptr;
};

TEST_F(ConfirmExitPopupMenuTest, CancellingClosesTheQuestionOverTheStillPausedRun) {
    ConfirmExitPopupMenu& question = AskToLeave();
    const engine::Ref<ConfirmExitPopupMenu> asked(question);
    engine().Advance(0.5);  // popped in on real time
    EXPECT_FLOAT_EQ(question.__panelRect->transform().localScale().x, 1.0f);
    audio->played.clear();

    engine::ui::Button& stay = *question._miniDialog_Close_Btn;
    Tap(stay);
    Tap(stay);  // a second tap while it fades
    EXPECT_THAT(audio->played, testing::ElementsAre(ConfirmExitPopupMenu::kCancelSound));
    engine().Advance(0.4);
    EXPECT_FALSE(asked);
    EXPECT_TRUE(screen->IsPauseMenuOpen());
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.0f) << "the way home would run the menu";

    // The pause menu under it still takes taps: the hidden stop panel beside the question
    // lets them through.
    Tap(*screen->_continueBtn_pauseMenu);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(ConfirmExitPopupMenuTest, ConfirmingGoesHomeToTheEventWithoutASound) {
    ConfirmExitPopupMenu& question = AskToLeave();
    engine().Advance(0.5);
    audio->played.clear();
    Tap(*question._miniDialog_Confirm_Btn);
    EXPECT_EQ(loader->_selectedSceneNameToLoad, "MainMenu");
    EXPECT_TRUE(game->isEventLevel) << "the menu opens the event's leaderboard";
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_TRUE(audio->played.empty());
}

}  // namespace
}  // namespace driving_test
