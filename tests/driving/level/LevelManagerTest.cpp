// The level menu in the booted main menu: which missions and adventures open, the tab the menu
// opens on, the one-time announcements and special popups at their exact switch counts, and a
// tap on a locked mission.
#include <gmock/gmock.h>

#include "core/GameManager.h"
#include "driving/level/LevelsDataManagers.h"
#include "engine/ui/Button.h"
#include "menus/MiniDialogPopupMenu.h"
#include "menus/ResourceCollectingMainMenu.h"
#include "menus/levelcells/MissionCell.h"
#include "menus/levelcells/AdventureItemRecycler.h"
#include "tests/menus/home/HomeFixture.h"

namespace home_test {
namespace {

using RecyclableScroolKel::RecyclableItem;
using RecyclableScroolKel::RecyclableScroll;

// Starts the main menu with a chosen amount of progress and reads what the player would see: the
// selected tab and level, the centred cell, the locks, the garage button and the dialogs. Progress
// has to be settled before OpenMenu, because the menu picks its tab and announcements while
// opening. Advance then lets glides and popups run to their end before cells are read or tapped.
// Relaunch brings the menu up again to show that a message is not repeated.
constexpr const char* kTabOpenedTitle = "تب جدیدی باز شد!";

// Looks for the cell by the item it shows now, not by its place in the list, since cells are
// reused while scrolling. The result is null when no cell shows the item, so callers that
// dereference it need an item near the centre.
RecyclableItem* CellOf(const RecyclableScroll& scroll, int item) {
    for (const auto& cell : scroll.cells())
        if (cell && cell->index() == item) return cell.Get();
    return nullptr;
}

class LevelManagerTest : public HomeMenuTest {
protected:
    std::vector<MiniDialogPopupMenu*> Dialogs() {
        return engine().FindObjectsOfType<MiniDialogPopupMenu>();
    }
    // The title of the last dialog found, or an empty text when there is none. Comparing it with
    // an expected title therefore also proves that a dialog exists.
    std::string DialogTitle() {
        const auto dialogs = Dialogs();
        return dialogs.empty() ? "" : dialogs.back()->_miniDialog_Title_Txt->text();
    }
    bool GarageButtonTakesTaps() const { return Levels()._garageBtnn->interactable(); }
    // Only for items that have a cell at the moment. The cast to a reference throws if the cell is
    // of another type.
    static const MissionCell& MissionCellAt(int item) {
        return dynamic_cast<const MissionCell&>(*CellOf(Missions(), item));
    }
    // Read from the running catalogue, so the last mission can be tested without writing its
    // number here.
    static int MissionCount() {
        return static_cast<int>(LevelsDataManagers::Instance->catalogue.missions.size());
    }
};

struct OpeningCase {
    int finished;
    int centred;  ///< -1: the last mission
};

class LevelMenuOpeningTest : public LevelManagerTest,
                             public testing::WithParamInterface<OpeningCase> {};

// Finishing n missions leaves 0 to n - 1 done, n open and n + 1 locked. With 5 finished, mission 5
// is centred, 6 has its lock panel and 4 its active switch.
TEST_P(LevelMenuOpeningTest, TheMissionTabOpensOnTheNextMissionAndLocksTheOnesAfterIt) {
    const OpeningCase& c = GetParam();
    OpenMenu(Finished(c.finished));
    engine().Advance(2);  // the glide to it
    // With everything finished there is no next mission, and the menu stays on the last: index 11
    // in a catalogue of twelve.
    const int centred = c.centred < 0 ? MissionCount() - 1 : c.centred;
    EXPECT_EQ(Levels().SelectedLevelType, LevelType::mission);
    // Ends the test here on null, as the next line dereferences the level.
    ASSERT_NE(Levels().SelectedLevel(), nullptr);
    EXPECT_EQ(Levels().SelectedLevel()->levelID, centred);
    EXPECT_EQ(Missions().centerItemIndex(), centred);
    EXPECT_TRUE(GarageButtonTakesTaps());
    EXPECT_FALSE(MissionCellAt(centred)._lockedPanel->activeSelf());
    // The last mission has no follower, and a follower may have no cell at the moment.
    if (centred + 1 < MissionCount() && CellOf(Missions(), centred + 1)) {
        EXPECT_TRUE(MissionCellAt(centred + 1)._lockedPanel->activeSelf());
    }
    if (centred > 0) {
        EXPECT_TRUE(MissionCellAt(centred - 1)._activeSwitch->activeSelf());
    }
}

// The first, a middle and the final state. Counts such as 2 and 4 would not do, because they open
// the menu on another tab, as the announcement cases show.
INSTANTIATE_TEST_SUITE_P(Progress, LevelMenuOpeningTest,
                         testing::Values(OpeningCase{0, 0}, OpeningCase{5, 5},
                                         OpeningCase{12, -1}));

TEST_F(LevelManagerTest, TappingTheCentredLockedMissionGlidesBackToTheNextOne) {
    OpenMenu(Finished(5));
    Missions().GotoPos(7);  // where a drag left it
    engine().Advance(2);
    // The selection follows the centred cell even when that mission is locked; with 5 finished,
    // only missions up to 5 are open.
    ASSERT_EQ(Levels().SelectedLevel()->levelID, 7);
    EXPECT_FALSE(GarageButtonTakesTaps());

    // Tapping a centred open mission might start it; here the tap has to lead back to 5 instead.
    Tap(*CellOf(Missions(), 7));
    engine().Advance(2);
    EXPECT_EQ(Missions().centerItemIndex(), 5);
    EXPECT_EQ(Levels().SelectedLevel()->levelID, 5);
    EXPECT_EQ(engine().activeScene().name(), "MainMenu") << "no level was started";
}

struct AnnouncementCase {
    int switches;
    const char* line;  ///< the title line of the announcement; empty: none
    LevelType tab;
};

class AnnouncementTest : public LevelManagerTest,
                         public testing::WithParamInterface<AnnouncementCase> {};

// The counts 1, 3 and 5 around the two announcements prove that the match is exact: past its count
// a tab is neither announced nor opened by itself.
TEST_P(AnnouncementTest, ATabIsAnnouncedOnceAtExactlyItsSwitchCount) {
    const AnnouncementCase& c = GetParam();
    OpenMenu(Finished(c.switches));
    EXPECT_EQ(Levels().SelectedLevelType, c.tab);
    // An empty line means that no dialog may be up, and nothing is left to check after a relaunch.
    if (*c.line == '\0') {
        EXPECT_TRUE(Dialogs().empty()) << DialogTitle();
        return;
    }
    // Also guards the next line: without a dialog the title is empty, the assertion fails, and
    // back() is not called on an empty list.
    ASSERT_EQ(DialogTitle(), kTabOpenedTitle);
    EXPECT_EQ(Dialogs().back()->_miniDialog_Info_Txt->text(), c.line);

    Relaunch();
    EXPECT_TRUE(Dialogs().empty()) << "announced once";
}

INSTANTIATE_TEST_SUITE_P(
    Switches, AnnouncementTest,
    testing::Values(AnnouncementCase{1, "", LevelType::mission},
                    AnnouncementCase{2, "قفل بخش ماجراجویی باز شد!", LevelType::adventure},
                    AnnouncementCase{3, "", LevelType::mission},
                    AnnouncementCase{4, "قفل بخش رویداد باز شد!", LevelType::Event},
                    AnnouncementCase{5, "", LevelType::mission}));

TEST_F(LevelManagerTest, TheSocialPagePopupAtSevenSwitchesPaysOnceWhenFollowed) {
    auto links = std::make_unique<engine::platform::RecordingLinkOpener>();
    // Taken before the move, which leaves links null. The services own the recorder afterwards;
    // this pointer only reads what was opened.
    engine::platform::RecordingLinkOpener* opened = links.get();
    engine::platform::Services::SetLinks(std::move(links));
    OpenMenu(Finished(7));
    ASSERT_EQ(DialogTitle(), "جایزه اینستاگرام تارویک");
    // Read just before the tap, so the test measures the increase and does not depend on the coins
    // the player starts with.
    const int coins = GameManager::Instance->Coins;
    engine().Advance(1);  // popped in
    Tap(*Dialogs().back()->_miniDialog_ConfirmBtn_Btn);
    // The coins are added by the first tap itself, before the reward dialog appears and before the
    // coins fly.
    EXPECT_EQ(GameManager::Instance->Coins, coins + LevelManager::kSocialPopupCoins);
    EXPECT_EQ(opened->Urls().size(), 1u);
    engine().Advance(1);
    ASSERT_EQ(DialogTitle(), "جایزه");
    EXPECT_EQ(Dialogs().back()->_miniDialog_Info_Txt->text(), "200سکه رایگان گرفتی! ");
    Tap(*Dialogs().back()->_miniDialog_ConfirmBtn_Btn);
    engine().Advance(0.5);
    EXPECT_FALSE(engine().FindObjectsOfType<ResourceCollectingMainMenu>().empty())
        << "the coins fly to the counter";

    Relaunch();
    EXPECT_TRUE(Dialogs().empty()) << "shown once";
}

// Reads the stored keys instead of a dialog. Ten is beyond seven, yet the social popup is not
// marked as shown: a count that was passed over is not made up for.
TEST_F(LevelManagerTest, TheRatingPopupIsDueOnceAtTenSwitches) {
    OpenMenu(Finished(10));
    EXPECT_TRUE(DataManager::HasData(LevelManager::kRatingPopupShownKey));
    EXPECT_FALSE(DataManager::HasData(LevelManager::kSocialPopupShownKey));
}

struct DistanceCase {
    int distance;
    bool open;
};

class AdventureDistanceTest : public LevelManagerTest,
                              public testing::WithParamInterface<DistanceCase> {};

TEST_P(AdventureDistanceTest, AnAdventureLevelOpensAtItsDistance) {
    // The second adventure level needs 1000 units of adventure roads driven.
    Progress progress = Finished(3);
    progress.adventureDistance = GetParam().distance;
    // These stored values make the menu open on the second adventure. Without them three finished
    // missions lead to the mission tab; two would select the adventure tab but also bring up its
    // announcement.
    progress.stored = {{std::string(LevelManager::kLastTabKey), 0},
                       {std::string(LevelManager::kLastAdventureIdKey), 1}};
    OpenMenu(progress);
    ASSERT_EQ(Levels().SelectedLevelType, LevelType::adventure);
    ASSERT_EQ(Levels().SelectedLevel()->SceneName, "A 2");
    // The button is right as soon as the menu is open; the cell's lock panel is read after the
    // scrolling has had time to settle.
    EXPECT_EQ(GarageButtonTakesTaps(), GetParam().open);
    engine().Advance(2);
    const auto& cell = dynamic_cast<const AdventureItemRecycler&>(*CellOf(Adventures(), 1));
    EXPECT_EQ(cell._lockedPanel->activeSelf(), !GetParam().open);
}

// The limit is inclusive: 999 of 1000 units keeps the level locked, and exactly 1000 opens it.
INSTANTIATE_TEST_SUITE_P(Distances, AdventureDistanceTest,
                         testing::Values(DistanceCase{999, false}, DistanceCase{1000, true}));

}  // namespace
}  // namespace home_test
