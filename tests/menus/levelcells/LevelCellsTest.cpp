// The level cells in the level carousels, filled from the game's catalogue and the player's
// progress: the mission lock and switch states, the kinds' looks and counts, the adventure
// locks and best distance, and the more-levels cell's dialog.
#include <gmock/gmock.h>

#include <filesystem>
#include <map>

#include "core/DataManager.h"
#include "driving/level/LevelsDataManagers.h"
#include "engine/platform/Services.h"
#include "garage/GarageManager.h"
#include "menus/UIPopupManager.h"
#include "menus/levelcells/AdventureItemRecycler.h"
#include "menus/levelcells/FreightItemRecycler.h"
#include "menus/levelcells/MissionItemRecycler.h"
#include "menus/levelcells/TaxiItemRecycler.h"
#include "tests/menus/carousel/CarouselFixture.h"

namespace carousel_test {
namespace {

using testing::ElementsAre;

// Puts known progress behind real carousels and reads back what their cells show. The constructor
// builds the progress manager and its catalogue on a root object; tests then edit that state
// directly, build a carousel, let simulated time pass and inspect single cells. The edits come
// before the carousel is built, because the cells are filled from the progress and catalogue of
// that moment. The last test replaces the global popup factory and link opener with recorders, so
// a tap can be followed without a real dialog or browser.
class LevelCellsTest : public CarouselTest {
protected:
    LevelCellsTest() {
        // The root object's progress as the boot scene makes it, with the game's catalogue.
        auto& root = engine().CreateObject("GameManager");
        root.AddComponent<DataSaving::DataManager>();
        progress = &root.AddComponent<LevelsDataManagers>();
        progress->catalogue = LevelCatalogue::Load(std::filesystem::path(JADDE_DATA_DIR) /
                                                   "levels" / "catalogue.json");
        // The catalogue is assigned first, so the manager initialises with the missions and
        // adventures already loaded.
        progress->InitializeDatas();
    }
    // Appends records with the IDs 0 to count - 1, so a count of 5 finishes missions 0 to 4 and
    // leaves 5 as the next one. Nothing is cleared here: a second call would add the same IDs
    // again, so a test that loops empties the list itself.
    void FinishMissions(int count) {
        for (int id = 0; id < count; ++id) {
            auto record = std::make_shared<MissionLevelData>();
            record->ID = id;
            record->D = 1;
            progress->MissionLevelDatas.push_back(record);
        }
    }
    /// The mission carousel showing `cellTemplate` cells, settled on item `centre`.
    RecyclableScroll& Missions(const char* cellTemplate, int centre = 0) {
        RecyclableScroll& scroll = MakeCarousel(level_lists::kMissionCarousel);
        // The template is replaced before Initialize, so the same mission carousel can be built
        // from mission, taxi or freight cells.
        scroll.itemTemplate = engine().templates().Find(cellTemplate);
        scroll.Initialize(static_cast<int>(progress->catalogue.missions.size()));
        scroll.GotoPos(centre);
        // Gives the scroll simulated time to come to rest. The tests then ask for items at most
        // two places from the centre.
        engine().Advance(3);
        return scroll;
    }
    // The cast is to a reference, so a cell of another type throws std::bad_cast and fails the
    // test there, instead of handing back a null pointer to be read later.
    template <typename Cell>
    static Cell& At(const RecyclableScroll& scroll, int item) {
        return dynamic_cast<Cell&>(*CellOf(scroll, item));
    }

    // Points at the component on the root object; the fixture does not own it.
    LevelsDataManagers* progress = nullptr;
};

// What a mission cell is expected to look like: Finished has the switch mark, Locked has the lock
// and the dotted title, and Next has neither mark nor lock but already shows its name.
enum class State { Finished, Next, Locked };

TEST_F(LevelCellsTest, MissionCellsShowTheSwitchMarkTheLockAndTheDottedTitleByProgress) {
    struct Case {
        int finished;
        int centre;
        std::map<int, State> states;
    };
    // With 5 finished, the records cover items 0 to 4, so 3 and 4 are Finished, 5 is Next, and 6
    // and 7 are Locked. With none finished, item 0 is still open as Next. The row of 12 looks at
    // finished cells alone, around the last one done.
    const Case cases[] = {
        {0, 0, {{0, State::Next}, {1, State::Locked}, {2, State::Locked}}},
        {5, 5, {{3, State::Finished}, {4, State::Finished}, {5, State::Next}, {6, State::Locked},
                {7, State::Locked}}},
        {12, 11, {{9, State::Finished}, {10, State::Finished}, {11, State::Finished}}},
    };
    for (const Case& c : cases) {
        // The records of the previous case would otherwise stay and be joined by duplicates, since
        // FinishMissions appends.
        progress->MissionLevelDatas.clear();
        FinishMissions(c.finished);
        const RecyclableScroll& scroll = Missions(MissionItemRecycler::kTemplateName, c.centre);
        for (const auto& [item, state] : c.states) {
            const auto& cell = At<MissionItemRecycler>(scroll, item);
            const std::string where = std::to_string(c.finished) + " done, cell " +
                                      std::to_string(item);
            EXPECT_EQ(cell._activeSwitch->activeSelf(), state == State::Finished) << where;
            EXPECT_EQ(cell._lockedPanel->activeSelf(), state == State::Locked) << where;
            // The item's position in the carousel is also its index in the catalogue, so the
            // expected name is looked up with the same number.
            EXPECT_EQ(cell._titleTxt->text(), state == State::Locked
                                                  ? ". . ."
                                                  : progress->catalogue.missions[item]->levelName)
                << where;
            // The number counts from one, so item 0 shows "1", and it stays visible on locked
            // cells whose title is dotted.
            EXPECT_EQ(cell._indexNumber->text(), std::to_string(item + 1)) << where;
        }
    }
}

TEST_F(LevelCellsTest, MissionCellsShowTheirKindAndTheCarTheyOpen) {
    // The garage's icon table, with the icon of the car the third mission opens.
    engine().CreateObject("Garage").AddComponent<GarageManager>().carsIcon = {{4, "icon_taxi"}};
    // The level menu marks the missions that open a car when it wakes.
    progress->catalogue.missions[2]->carIdOpenedInLevel = 4;
    // Built after the icon table and the mission's car are set, because the cell needs both to
    // show the car.
    const RecyclableScroll& scroll = Missions(MissionItemRecycler::kTemplateName);

    const auto& taxi = At<MissionItemRecycler>(scroll, 0);     // "M 1 T"
    const auto& freight = At<MissionItemRecycler>(scroll, 1);  // "M 2 B"
    EXPECT_TRUE(taxi._levelText_icon->activeSelf());
    EXPECT_FALSE(taxi._levelFreight_icon->activeSelf());
    EXPECT_EQ(taxi._borderImg->color(), taxi._levelTextBackgroundColorWhenTaxi);
    EXPECT_FALSE(freight._levelText_icon->activeSelf());
    EXPECT_TRUE(freight._levelFreight_icon->activeSelf());
    EXPECT_EQ(freight._borderImg->color(), freight._levelTextBackgroundColorWhenFreight);
    // The mission look leaves out the passenger and weight panels for both kinds. The car panel
    // stays hidden too, as this test gives a car to the mission at index 2 and not to these two.
    for (const auto* cell : {&taxi, &freight}) {
        EXPECT_FALSE(cell->_passengerPanel->activeSelf());
        EXPECT_FALSE(cell->_weightPanel->activeSelf());
        EXPECT_FALSE(cell->_carWillOpenInLevelPanel->activeSelf());
    }
    const auto& opensCar = At<MissionItemRecycler>(scroll, 2);
    EXPECT_TRUE(opensCar._carWillOpenInLevelPanel->activeSelf());
    // Car ID 4 from the mission is the key into the garage's table, which gives "icon_taxi".
    EXPECT_EQ(opensCar._carWillOpenInLevelImg->sprite(), "icon_taxi");
    // The sprite name alone would not prove that the icon is drawn, so the image has to be enabled
    // as well.
    EXPECT_TRUE(opensCar._carWillOpenInLevelImg->enabled());
}

// One finished mission makes item 0 finished, item 1 next and item 2 locked, which gives an open
// and a locked cell in each carousel.
TEST_F(LevelCellsTest, TaxiAndFreightCellsShowTheirCountsAndSpaceTheLockedDotsApart) {
    FinishMissions(1);
    const RecyclableScroll& taxis = Missions(TaxiItemRecycler::kTemplateName);
    EXPECT_EQ(At<TaxiItemRecycler>(taxis, 0)._titleTxt->text(), "مرحله 1");
    EXPECT_EQ(At<TaxiItemRecycler>(taxis, 0)._passengersNumbers->text(), "1");
    // Taxi cells put two spaces between the dots while freight cells below put one, so the two
    // strings are not interchangeable.
    EXPECT_EQ(At<TaxiItemRecycler>(taxis, 2)._titleTxt->text(), ".  .  .");
    const RecyclableScroll& freights = Missions(FreightItemRecycler::kTemplateName);
    // Item 1 is the next mission and not a finished one, which shows that the weight and the
    // missing lock do not depend on a record.
    EXPECT_EQ(At<FreightItemRecycler>(freights, 1)._weightsTxt->text(), "250");
    EXPECT_FALSE(At<FreightItemRecycler>(freights, 1)._lockedPanel->activeSelf());
    EXPECT_EQ(At<FreightItemRecycler>(freights, 2)._titleTxt->text(), ". . .");
    EXPECT_TRUE(At<FreightItemRecycler>(freights, 2)._lockedPanel->activeSelf());
}

// An adventure opens once the player's distance reaches the one needed: 999 of 1000 is locked,
// exactly 1000 is open. A best run of 0 counts as no best run and keeps its panel hidden. Coming
// soon overrides the rest: it locks the level even when 0 is needed and 5000 driven, and hides
// both the distance and the record of 4000.
TEST_F(LevelCellsTest, AdventureCellsLockByDistanceAndShowTheBestRun) {
    struct Case {
        bool comingSoon;
        int distanceNeeded;
        int distance;
        int best;  ///< the record's best distance; -1 for no record
        // Whether the lock, coming-soon, distance-needed and last-record panels are expected to
        // show, in that order.
        bool locked, soon, needs, record;
        const char* text;  ///< the distance needed or the best distance
    };
    const Case cases[] = {
        {false, 1000, 999, -1, true, false, true, false, "1000"},
        {false, 1000, 1000, -1, false, false, false, false, ""},
        {false, 1000, 5000, 0, false, false, false, false, ""},
        // drawn right to left: "12 345" (one number, joined by a no-break space) on the left
        // of " : ", the word on its right
        {false, 0, 12345, 12345, false, false, false, true, "بهترین : 12\u00A0345"},
        {true, 0, 5000, 4000, true, true, false, false, ""},
    };
    for (const Case& c : cases) {
        // This is the catalogue's own entry, not a copy, so changes last into the next case; each
        // case therefore sets both fields again.
        AdventureLevel& level = *progress->catalogue.adventures[0];
        level.isCommingSoon = c.comingSoon;
        level.DistanceNeedToOpen = c.distanceNeeded;
        progress->AdventureDistance = c.distance;
        progress->AdventureLevelDatas.clear();
        // A best of -1 adds no record at all, which is a different input from a record holding 0,
        // though both must hide the panel.
        if (c.best >= 0) {
            auto record = std::make_shared<AdventureLevelData>();
            // The record carries the level's own ID, which ties the best run to this adventure.
            record->ID = level.levelID;
            record->lRD = c.best;
            record->lRC = 4;
            progress->AdventureLevelDatas.push_back(record);
        }
        RecyclableScroll& scroll = MakeCarousel(level_lists::kAdventureCarousel);
        scroll.Initialize(static_cast<int>(progress->catalogue.adventures.size()));
        // One frame is enough here, as the carousel is not sent to another item and the cell read
        // is the first.
        engine().AdvanceFrames(1);
        const auto& cell = At<AdventureItemRecycler>(scroll, 0);
        const std::string where = std::to_string(c.distance) + " of " +
                                  std::to_string(c.distanceNeeded);
        EXPECT_EQ(cell._titleTxt->text(), level.levelName) << where;
        EXPECT_EQ(cell._lockedPanel->activeSelf(), c.locked) << where;
        EXPECT_EQ(cell._commingSoonPanel->activeSelf(), c.soon) << where;
        EXPECT_EQ(cell._distanceNeedPanel->activeSelf(), c.needs) << where;
        EXPECT_EQ(cell._lastRecordPanel->activeSelf(), c.record) << where;
        // A text is compared when its panel is expected to show; the rows with neither panel leave
        // it empty.
        if (c.needs) {
            EXPECT_EQ(cell._distanceNeedToOpenTxt->text(), c.text);
        }
        if (c.record) {
            EXPECT_EQ(cell._lastRecordDistance->text(), c.text);
        }
    }
}

/// The popup factory, recording the generic dialogs asked for.
class RecordingPopups : public UIPopupManager {
public:
    // One call to ShowDialogPublic, kept so that a test can check the wording and later run onOk
    // as if the button had been pressed.
    struct Dialog {
        bool inQueue;
        std::vector<std::string> texts;  ///< title, sub-title, description, icon, OK, OK icon, cancel
        std::function<void()> onOk;
        UIManager::MainMenus showIn;
        bool backgroundCloses, pattern;
        TopCanvasMode topCanvasMode;
    };
    // Shows nothing and stores the request. The cancel, close and shown callbacks are dropped, so
    // code that waits for one of them would wait forever with this factory.
    void ShowDialogPublic(bool inQueue, std::string_view title, std::string_view subTitle,
                          std::string_view description, std::string_view imageName,
                          std::string_view okText, std::string_view okImageName,
                          std::function<void()> onOk, std::string_view cancelText,
                          std::function<void()> /*onCancel*/, std::function<void()> /*onClose*/,
                          UIManager::MainMenus showInMenu, std::function<void()> /*onShown*/,
                          bool backgroundCloses, bool patternLook,
                          TopCanvasMode topCanvasMode) override {
        // The views are copied into strings because the text behind them may be gone after the
        // call. The values follow the member order of Dialog, so reordering its fields means
        // reordering this list.
        dialogs.push_back({inQueue,
                           {std::string(title), std::string(subTitle), std::string(description),
                            std::string(imageName), std::string(okText), std::string(okImageName),
                            std::string(cancelText)},
                           std::move(onOk), showInMenu, backgroundCloses, patternLook,
                           topCanvasMode});
    }
    std::vector<Dialog> dialogs;
};

TEST_F(LevelCellsTest, TheMoreLevelsCellOffersTheInstagramPage) {
    auto links = std::make_unique<engine::platform::RecordingLinkOpener>();
    // Taken before the pointer is moved away. The recorder itself stays at the same address, so
    // the reference remains good while Services holds it.
    const auto& opened = *links;
    engine::platform::Services::SetLinks(std::move(links));
    auto& popups = engine().CreateObject("Popups").AddComponent<RecordingPopups>();
    // The more-levels cell finds the popup factory through this global, so it has to point at the
    // recorder before the tap.
    UIPopupManager::Instance = &popups;
    RecyclableScroll& scroll = MakeCarousel(level_lists::kMissionCarousel);
    scroll.Initialize(1);
    engine().AdvanceFrames(1);

    // The more-levels cell follows the ordinary items and is reached through continuesItem, not by
    // an item number.
    Tap(CentreOf(*scroll.continuesItem()));
    ASSERT_EQ(popups.dialogs.size(), 1u);
    const RecordingPopups::Dialog& dialog = popups.dialogs[0];
    EXPECT_FALSE(dialog.inQueue);
    EXPECT_THAT(dialog.texts,
                ElementsAre("ادامه دارد ...", "در حال ساخت مراحل جدید هستیم",
                            testing::StartsWith("تیم سازنده در حال ساخت مراحل جدید هستن"), "",
                            "دنبال کردن", "", ""));
    EXPECT_EQ(dialog.showIn, UIManager::MainMenus::None);
    EXPECT_TRUE(dialog.backgroundCloses);
    EXPECT_FALSE(dialog.pattern);
    EXPECT_EQ(dialog.topCanvasMode, TopCanvasMode::Hidden);
    // Opening the dialog must not open the page; that waits for the OK callback below.
    EXPECT_TRUE(opened.Urls().empty());

    dialog.onOk();
    EXPECT_EQ(Played("Dialog_btn_click"), 1);
    EXPECT_THAT(opened.Urls(), ElementsAre("https://www.instagram.com/"));
    // The recorder is given up last, since `opened` must not be read after this. It also keeps the
    // global from carrying over into the next test.
    engine::platform::Services::SetLinks(nullptr);
}

}  // namespace
}  // namespace carousel_test
