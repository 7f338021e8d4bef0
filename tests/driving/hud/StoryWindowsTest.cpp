// The story windows on the virtual clock: a mission's in-level story on its first opening only,
// read through or skipped, the portraits of a line, and the main-menu story shown once per next
// mission with its reading time reported.
#include <gtest/gtest.h>

#include "driving/hud/StoryHandlerLevel.h"
#include "driving/hud/StoryHandlerMainMenu.h"
#include "driving/hud/StoryScreens.h"
#include "driving/level/StoryBook.h"
#include "driving/level/StoryManager.h"
#include "driving/run/LevelHandlerTaxi.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/Services.h"
#include "tests/driving/ModeLevelFixture.h"

namespace driving_test {
namespace {

using engine::platform::RecordingGameAnalytics;
using engine::platform::Services;

// Tests press the windows' buttons and move virtual time in measured jumps, then read what the
// windows, the car and the analytics recorder show. In the level half a story is put into the
// game's selection, a taxi level is loaded, and the car's control flag tells whether the story has
// ended. In the menu half a MainMenu scene is opened, StoryManager names the due mission, and a
// callback counts how often the end of the story is signalled. The order matters in both: the
// story book is loaded before a story is chosen, and a story is chosen before its level loads.
std::shared_ptr<TaxiLevel> FirstTaxiMission() {
    auto level = std::make_shared<TaxiLevel>();
    level->levelType = LevelType::mission;
    level->levelID = 0;
    return level;
}

nlohmann::json Taxi() {
    return {{"kind", "taxi"}, {"car", "Taxi"}, {"passengers", nlohmann::json::array()}};
}

class StoryLevelTest : public ModeLevelTest {
protected:
    // Fills the engine's story book before a test body runs, so a test can still replace it before
    // the level loads.
    StoryLevelTest() { StoryBook::LoadInto(engine(), kData / "stories"); }

    /// Starts the first mission the way a start from the menu does: its story chosen for it.
    void StartFirstMission() {
        // Chosen before Load because the window already shows when Load returns; index 0 matches
        // the levelID of the mission loaded next.
        game->selectedStoryLevel = StoryBook::Of(engine()).GetStoryLevel(0);
        Load(Taxi(), FirstTaxiMission(), "Taxi");
    }
    StoryHandlerLevel& Window() { return *StoryHandlerLevel::Instance; }
    // Needs both the level's gate and the car's own control flag, so clearing either one reads as
    // not driving.
    bool Driving() { return LevelHandler::Instance->__canRunGameplay && LevelHandler::Instance->carCS->CanControlCar(); }
    int Lines() { return static_cast<int>(game->selectedStoryLevel.storyDialogsLevel.size()); }
};

TEST_F(StoryLevelTest, AFirstOpeningTellsTheStoryAndHandsOverTheCarAfterTheLastLine) {
    StartFirstMission();
    ASSERT_TRUE(StoryHandlerLevel::Instance);
    EXPECT_TRUE(Window().isShowing());
    EXPECT_FALSE(Driving());
    // The two waits add up to 1.1 s, so the checks fall on both sides of the one-second delay with
    // a margin for step rounding.
    Seconds(0.9f);
    EXPECT_TRUE(Window().sideTrigger().empty()) << "the first line waits a second";
    Seconds(0.2f);
    // The passenger speaks on the left, the driver listens on the right.
    EXPECT_EQ(Window().sideTrigger(), StoryWindow::kLeftToRight);
    EXPECT_EQ(Window()._rightCharachterName_txt->text(), "جواد");
    EXPECT_EQ(Window()._rightCharachter_img->color(), StoryWindow::kListenerColor);
    // Only the sign of the x scale is checked: negative means mirrored, whatever the portrait's
    // size.
    EXPECT_LT(Window()._rightCharachter_img->transform().localScale().x, 0) << "the driver is mirrored";
    EXPECT_GT(Window()._leftCharachter_img->transform().localScale().x, 0);
    EXPECT_TRUE(Window()._skipBtnDialog->gameObject().activeSelf());
    Seconds(1.0f);
    EXPECT_EQ(Window()._dialogTxt->text(), game->selectedStoryLevel.storyDialogsLevel[0].dialog)
        << "typed out to its end";
    for (int line = 1; line < Lines(); ++line) {
        Window()._backgroundBtn->onClick().Invoke();
        EXPECT_EQ(Window().dialogStatus, line);
        EXPECT_FALSE(Driving());
    }
    // The press on the last line hands over the car at once, while the window is given another 1.1
    // s to disappear.
    Window()._nextBtnDialog->onClick().Invoke();
    EXPECT_TRUE(Driving());
    Seconds(1.1f);
    EXPECT_FALSE(Window().isShowing());
}

TEST_F(StoryLevelTest, SkippingHandsOverTheCarOnceAndLeavesNoButtonWired) {
    StartFirstMission();
    Seconds(1.1f);
    Window()._skipBtnDialog->onClick().Invoke();
    EXPECT_TRUE(Driving());
    // Whatever is pressed now, the story's end does not run a second time.
    LevelHandler::Instance->carCS->SetCanControlCar(false);
    Window()._nextBtnDialog->onClick().Invoke();
    Window()._backgroundBtn->onClick().Invoke();
    Window()._skipBtnDialog->onClick().Invoke();
    // The flag was cleared by hand after the skip, so it would be true again here if one of the
    // three presses had repeated the handover.
    EXPECT_FALSE(LevelHandler::Instance->carCS->CanControlCar());
    Seconds(1.1f);
    EXPECT_FALSE(Window().isShowing());
}

TEST_F(StoryLevelTest, AReplayStartsWithoutTheStory) {
    // A progress record for mission 0 made before the load is what turns this into a replay; the
    // story itself is still selected.
    LevelsDataManagers::Instance->InitNewLevelData(0, LevelType::mission);
    StartFirstMission();
    EXPECT_TRUE(Driving());
    EXPECT_FALSE(Window().isShowing());
    // Runs past the one-second delay, to catch a first line that was scheduled although the window
    // stayed hidden.
    Seconds(1.5f);
    EXPECT_TRUE(Window().sideTrigger().empty());
}

TEST_F(StoryLevelTest, AFirstOpeningWhoseStoryFileFailedStartsLikeAReplay) {
    // No progress record exists, so this is still a first opening; the empty book must be in place
    // before StartFirstMission reads from it.
    StoryBook::Of(engine()) = StoryBook{};  // what a damaged story file leaves
    StartFirstMission();
    EXPECT_TRUE(Driving());
    EXPECT_FALSE(Window().isShowing());
}

TEST_F(StoryLevelTest, ALineWithoutAListenerShowsOnlyTheSpeaker) {
    // StartFirstMission is not used here, since it would select the story afresh and overwrite the
    // edited lines.
    game->selectedStoryLevel = StoryBook::Of(engine()).GetStoryLevel(0);
    for (StoryDialog& line : game->selectedStoryLevel.storyDialogsLevel) line.listenerNameID.clear();
    Load(Taxi(), FirstTaxiMission(), "Taxi");
    Seconds(1.1f);
    EXPECT_EQ(Window().sideTrigger(), StoryWindow::kLeft);
    EXPECT_TRUE(Window()._leftSide->activeSelf());
    EXPECT_FALSE(Window()._rightSide->activeSelf());
    Window()._nextBtnDialog->onClick().Invoke();  // the driver's line, on the right
    EXPECT_EQ(Window().sideTrigger(), StoryWindow::kRight);
    EXPECT_FALSE(Window()._leftSide->activeSelf());
    EXPECT_TRUE(Window()._rightSide->activeSelf());
    // The same portrait has kListenerColor while the driver listens; as the speaker he is shown
    // untinted.
    EXPECT_EQ(Window()._rightCharachter_img->color(), engine::render::Color::White());
}

/// The main menu's story keeper and window, on the game's stories and a player's progress.
class MainMenuStoryTest : public test_support::HeadlessEngineTest {
protected:
    MainMenuStoryTest() {
        auto service = std::make_unique<RecordingGameAnalytics>();
        // The raw pointer is taken before the move, because Services owns the recorder afterwards.
        analytics = service.get();
        analytics->Initialize();
        Services::SetGameAnalytics(std::move(service));
        Open();
    }
    // The service is shared beyond this fixture, so the recorder must not stay installed for the
    // next test.
    ~MainMenuStoryTest() override { Services::ResetToDefaults(); }

    /// A visit to the main menu, after a restart when `again`.
    void Open(bool again = false) {
        // The restart comes first, so that the book and the scene registration below are made for
        // the engine this visit runs on.
        if (again) Restart();
        StoryBook::LoadInto(engine(), kData / "stories");
        // The data managers are created ahead of the window and the story manager, so progress is
        // there before anything that depends on it.
        engine().sceneRegistry().Register("MainMenu", [](engine::Engine& e) {
            auto& root = e.CreateObject("Root");
            DataSaving::DataManager::Instance = &root.AddComponent<DataSaving::DataManager>();
            LevelsDataManagers::Instance = &root.AddComponent<LevelsDataManagers>();
            story_screens::AddMainMenuWindow(e);
            e.CreateObject("Story manager").AddComponent<StoryManager>();
        });
        engine().LoadScene("MainMenu");
        engine().AdvanceFrames(1);
    }
    void Complete(int mission) {
        LevelsDataManagers::Instance->InitNewLevelData(mission, LevelType::mission)->D = 1;
    }
    /// Shows the due story; false when none is due.
    bool ShowDue() {
        const int due = StoryManager::Instance->StoryDue();
        if (due < 0) return false;
        // The callback only counts, so a test can tell an end that never came (0) from one
        // signalled twice (2).
        StoryManager::Instance->ShowStory(due, [this] { ++released; });
        return true;
    }
    void Advance(double seconds) { engine().Advance(seconds); }
    StoryHandlerMainMenu& Window() { return *StoryHandlerMainMenu::Instance; }
    std::vector<std::string> StoryEvents() const {
        std::vector<std::string> names;
        // Defaults of "" make records without these fields drop out instead of throwing; the
        // remaining names keep their recorded order.
        for (const auto& record : analytics->records())
            if (record.value("event", "") == "design" &&
                record.value("name", "").starts_with("Story:"))
                names.push_back(record.value("name", ""));
        return names;
    }

    RecordingGameAnalytics* analytics = nullptr;
    int released = 0;
};

TEST_F(MainMenuStoryTest, EachNextMissionsStoryShowsOnceAcrossLaunches) {
    EXPECT_EQ(StoryManager::Instance->StoryDue(), 0) << "a new player";
    ASSERT_TRUE(ShowDue());
    EXPECT_TRUE(Window().isShowing());
    Open(true);
    EXPECT_FALSE(ShowDue()) << "shown once, even when left at once";
    // Completing mission 0 makes mission 1 the next, so a story is due again: being shown is
    // remembered for each mission, not once for the menu.
    Complete(0);
    EXPECT_EQ(StoryManager::Instance->StoryDue(), 1);
    ASSERT_TRUE(ShowDue());
    LevelsDataManagers::Instance->InitNewLevelData(1, LevelType::mission);
    Open(true);
    EXPECT_FALSE(ShowDue()) << "the second mission is begun, not finished";
}

// One reading time in seconds for the last line and the event it must lead to. The values 0.3 and
// 0.7 lie on either side of the limit.
struct ReadingCase {
    double last;
    const char* outcome;
};

class MainMenuReadingTest : public MainMenuStoryTest,
                            public testing::WithParamInterface<ReadingCase> {};

TEST_P(MainMenuReadingTest, ReadingTheLastLinesLongEnoughCompletesTheStoryElseItIsSkipped) {
    const ReadingCase& c = GetParam();
    ASSERT_TRUE(ShowDue());
    const std::size_t lines = StoryBook::Of(engine()).missionStoryDialogs[0].storyDialogs.size();
    Advance(2.0);  // the buttons take taps
    EXPECT_EQ(Window().sideTrigger(), StoryWindow::kLeftToRight);
    // Stops with the last line on screen: 4 lines would take 3 presses. The earlier lines get 0.3
    // s in both cases, so only the time on the last line decides the outcome.
    for (std::size_t line = 0; line + 1 < lines; ++line) {
        Advance(0.3);
        Window()._nextBtnDialog->onClick().Invoke();
    }
    Advance(c.last);
    EXPECT_EQ(released, 0);
    Window()._backgroundBtnDialog->onClick().Invoke();
    EXPECT_EQ(released, 1) << "the queue is released at the end";
    // The whole list is compared, so a second outcome event would fail too; mission index 0 is
    // reported as 1.
    EXPECT_EQ(StoryEvents(), (std::vector<std::string>{"Story:Show:mission:1", c.outcome}));
    Window()._nextBtnDialog->onClick().Invoke();
    EXPECT_EQ(released, 1);
}

INSTANTIATE_TEST_SUITE_P(LastLine, MainMenuReadingTest,
                         testing::Values(ReadingCase{0.3, "Story:Skip:mission:1"},
                                         ReadingCase{0.7, "Story:Complete:mission:1"}));

TEST_F(MainMenuStoryTest, SkipReleasesTheQueueOnceAndShowsTheBackground) {
    ASSERT_TRUE(ShowDue());
    EXPECT_EQ(Window()._backgroundImgDialog->sprite(), "story_bg_town");
    Advance(1.0);
    EXPECT_FALSE(Window()._skipBtnDialog->gameObject().activeSelf()) << "taps wait two seconds";
    Window()._nextBtnDialog->onClick().Invoke();
    EXPECT_EQ(Window()._dialognumber, 0);
    Advance(1.0);
    Window()._skipBtnDialog->onClick().Invoke();
    // The second press finds the story already ended: it may add neither a release nor another
    // Skip event.
    Window()._skipBtnDialog->onClick().Invoke();
    EXPECT_EQ(released, 1);
    EXPECT_EQ(StoryEvents(), (std::vector<std::string>{"Story:Show:mission:1", "Story:Skip:mission:1"}));
    Advance(1.1);
    EXPECT_FALSE(Window().isShowing());
}

}  // namespace
}  // namespace driving_test
