// The next mission's main-menu story through the menu's real overlay queue: it waits for a
// popup that holds the queue, and tab choices meanwhile do not queue it again.
#include <gmock/gmock.h>

#include "driving/hud/StoryHandlerMainMenu.h"
#include "menus/MiniDialogPopupMenu.h"
#include "menus/home/LevelsShower.h"
#include "tests/menus/home/HomeFixture.h"

namespace home_test {
namespace {

class HomeStoryQueueTest : public HomeMenuTest {
protected:
    HomeStoryQueueTest() {
        auto service = std::make_unique<engine::platform::RecordingGameAnalytics>();
        analytics = service.get();
        engine::platform::Services::SetGameAnalytics(std::move(service));
    }
    int StoryShows() const {
        return static_cast<int>(std::ranges::count_if(analytics->records(), [](const auto& record) {
            return record.value("name", "") == "Story:Show:mission:2";
        }));
    }
    static StoryHandlerMainMenu& Story() { return *StoryHandlerMainMenu::Instance; }
    std::vector<MiniDialogPopupMenu*> Dialogs() {
        return engine().FindObjectsOfType<MiniDialogPopupMenu>();
    }
    /// Skips the story once its buttons take taps and lets the window close.
    void SkipStory() {
        engine().Advance(2.1);
        Tap(*Story()._skipBtnDialog);
        engine().Advance(1.5);
    }

    engine::platform::RecordingGameAnalytics* analytics = nullptr;
};

TEST_F(HomeStoryQueueTest, TheStoryWaitsForTheQueuedPopupShowsOnceAndIsNotQueuedAgain) {
    // Seven switches bring the social-page popup at the menu's start, queued before the story.
    Progress progress = Finished(1);
    progress.switches = 7;
    progress.storySeen = false;
    OpenMenu(progress);
    ASSERT_EQ(Dialogs().size(), 1u);
    // The boot left without a backend turned the events off; the story's are counted here.
    analytics->Initialize();
    analytics->SetEventSubmission(true);
    engine().Advance(3);
    EXPECT_FALSE(Story().isShowing()) << "the popup holds the queue";
    // The mission tab chosen again meanwhile, as the event screen does when it closes.
    Home().OnMainTabBtnsClick(LevelType::mission);
    Home().OnMainTabBtnsClick(LevelType::mission);

    Dialogs().front()->__backGround->onClick().Invoke();  // a tap beside the dialog
    engine().Advance(1);
    ASSERT_TRUE(Story().isShowing());
    SkipStory();
    EXPECT_FALSE(Story().isShowing());
    EXPECT_EQ(StoryShows(), 1) << "shown once";
    EXPECT_TRUE(Shell().showingWindows().empty());
    EXPECT_TRUE(Shell().waitingWindows().empty());
}

}  // namespace
}  // namespace home_test
