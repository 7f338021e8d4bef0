// A new player's first steps, driven through taps on the game's own buttons: the boot into the
// first mission with its story and air-rotation lesson, a skilled drive to its finish, the home
// screen with the second mission open and its main-menu story, the second mission picked from the
// carousel and started from the garage and driven, and the adventure tab that opens with it,
// whose first start offers the drivers before the garage.
#include <gmock/gmock.h>

#include <chrono>
#include <functional>
#include <memory>

#include "app/GameRunner.h"
#include "app/GameSetup.h"
#include "core/DataManager.h"
#include "core/SceneLoader.h"
#include "driving/car/Car.h"
#include "driving/control/ScriptedPedals.h"
#include "driving/hud/StoryHandlerLevel.h"
#include "driving/hud/StoryHandlerMainMenu.h"
#include "driving/hud/UIManagerLevel.h"
#include "driving/level/LevelManager.h"
#include "driving/run/LevelHandler.h"
#include "driving/tools/TestDrive.h"
#include "driving/tutorial/TutorialGameplay.h"
#include "engine/core/Engine.h"
#include "engine/platform/Services.h"
#include "garage/SelectDriverPopup.h"
#include "garage/screen/UIGarageMenu.h"
#include "menus/MiniDialogPopupMenu.h"
#include "menus/UIManager.h"
#include "menus/carousel/RecyclableItem.h"
#include "menus/carousel/RecyclableScroll.h"
#include "menus/levelcells/MissionCell.h"
#include "menus/tutorial/TutorialSystem.h"
#include "tests/support/HeadlessEngine.h"
#include "tests/support/Taps.h"

namespace {

using namespace std::chrono_literals;
using engine::platform::Services;
using RecyclableScroolKel::RecyclableItem;
using RecyclableScroolKel::RecyclableScroll;

constexpr double kFrame = 1.0 / 61.0;
constexpr int kLoadFrameLimit = 2000;
/// Four minutes of driving.
constexpr int kDriveFrameLimit = 240 * 61;

class NewPlayerPathTest : public test_support::HeadlessEngineTest {
protected:
    NewPlayerPathTest() {
        Services::SetTimeZone(std::make_unique<engine::platform::FixedTimeZone>(3h + 30min));
        Services::SetReachability(std::make_unique<engine::platform::FixedNetworkReachability>(false));
        game::RegisterGame(engine());
        game::AddPlayModules(engine(), nullptr, true);
        engine().Start();
    }
    void TearDown() override {
        HeadlessEngineTest::TearDown();
        Services::ResetToDefaults();
    }

    bool FramesUntil(const std::function<bool()>& done, int limit = kLoadFrameLimit) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            engine().Tick(kFrame);
        }
        return done();
    }
    void Tap(const engine::Component& element) { test_support::TapCentre(engine(), element); }
    const std::string& Scene() const { return engine_->activeScene().name(); }
    bool Arrived(const std::string& scene) {
        return FramesUntil([&] {
            return Scene() == scene && !SceneLoader::Instance->_canvasLoading->activeInHierarchy();
        });
    }
    static bool Driving() {
        return LevelHandler::Instance && LevelHandler::Instance->__canRunGameplay &&
               LevelHandler::Instance->carCS->CanControlCar();
    }
    static bool StoryTold() {
        return StoryHandlerLevel::Instance && StoryHandlerLevel::Instance->isShowing();
    }
    /// Waits for the car; when the level tells its story first, skips it as a player does.
    /// True when a story was told.
    bool SkipTheStoryIfTold() {
        EXPECT_TRUE(FramesUntil([] { return Driving() || StoryTold(); }));
        if (Driving()) return false;
        engine().Advance(1.5);  // the first line and the skip button
        Tap(*StoryHandlerLevel::Instance->_skipBtnDialog);
        EXPECT_TRUE(FramesUntil(&Driving));
        return true;
    }
    /// Drives the running mission to its finish.
    void DriveToTheFinish() {
        engine().CreateObject("Scripted pedals").AddComponent<ScriptedPedals>().skilled = true;
        ASSERT_TRUE(FramesUntil(
            [] {
                return LevelHandler::Instance && LevelHandler::Instance->IsGamePlayEnded &&
                       UIManagerLevel::Instance->isStopPanelShowed();
            },
            kDriveFrameLimit))
            << TestDrive::Outcome();
        ASSERT_TRUE(LevelHandler::Instance->__isDone) << TestDrive::Outcome();
    }
    /// Taps the stop panel's home button.
    void GoHome() {
        engine().Advance(3);  // the panel in and its counts done
        Tap(*UIManagerLevel::Instance->__homeBtn_stopMenu);
        ASSERT_TRUE(Arrived("MainMenu"));
    }
    /// In the garage the level's play button opened: taps away the windows waiting there (the
    /// boosters' unlock announcements), then the start button.
    void StartFromTheGarage() {
        ASSERT_TRUE(FramesUntil([] {
            return UIManager::Instance &&
                   UIManager::Instance->CurrentMenuShowing() == UIManager::MainMenus::Garage;
        }));
        engine().Advance(UIManager::kChangeSpaceSeconds + 1.0);
        for (int shown = 0; shown < 3; ++shown) {
            const auto dialogs = engine().FindObjectsOfType<MiniDialogPopupMenu>();
            if (dialogs.empty()) break;
            Tap(*dialogs.front()->_miniDialog_ConfirmBtn_Btn);
            engine().Advance(1.5);
        }
        Tap(*UIManager::Instance->_garagMenu->GetComponent<UIGarageMenu>()->_startBtn);
    }
    static RecyclableItem& CentredCell(const RecyclableScroll& scroll) {
        for (const auto& cell : scroll.cells())
            if (cell && cell->index() == scroll.centerItemIndex()) return *cell;
        throw std::logic_error("no cell shows the centred item");
    }
    static StoryHandlerMainMenu& Story() { return *StoryHandlerMainMenu::Instance; }
    static LevelManager& Levels() { return *LevelManager::Instance; }
};

TEST_F(NewPlayerPathTest, FirstMissionThenHomeThenTheSecondMissionFromTheCarouselThenAnAdventure) {
    ASSERT_TRUE(Arrived("M 1 T")) << "a new player boots straight into the first mission";
    // The first-upgrade lesson that follows this mission leads into the garage; its own tests walk
    // it, and this path stays on the level menu.
    DataSaving::DataManager::SaveBoolData(TutorialSystem::IS_FIRST_TUTORIAL_SHOWED_KEY, true);
    EXPECT_TRUE(SkipTheStoryIfTold()) << "its first opening tells its story";
    DriveToTheFinish();
    ASSERT_TRUE(TutorialGameplay::Instance);
    EXPECT_TRUE(TutorialGameplay::Instance->_isTrrigered) << "the air-rotation lesson ran";
    EXPECT_TRUE(TutorialGameplay::Instance->_isStop);
    GoHome();

    // Home: the second mission is the one to play, and its main-menu story shows first.
    engine().Advance(2);  // the carousel's glide
    ASSERT_NE(Levels().SelectedLevel(), nullptr);
    EXPECT_EQ(Levels().SelectedLevel()->SceneName, "M 2 B");
    RecyclableScroll& missions = *Levels()._missionRecyclableScroll;
    EXPECT_EQ(missions.centerItemIndex(), 1);
    EXPECT_FALSE(dynamic_cast<MissionCell&>(CentredCell(missions))._lockedPanel->activeSelf());
    ASSERT_TRUE(Story().isShowing());
    EXPECT_EQ(Story()._storyNumber, 2);
    Tap(*Story()._skipBtnDialog);
    EXPECT_TRUE(UIManager::Instance->showingWindows().empty()) << "the story released the queue";
    engine().Advance(1.5);  // the window closed

    Tap(CentredCell(missions));  // picks the centred second mission
    StartFromTheGarage();
    ASSERT_TRUE(Arrived("M 2 B"));
    EXPECT_TRUE(SkipTheStoryIfTold()) << "its first opening tells its story";
    DriveToTheFinish();
    GoHome();

    // Two switches open the adventures: announced once, and the menu opens on their tab.
    const auto dialogs = engine().FindObjectsOfType<MiniDialogPopupMenu>();
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs.front()->_miniDialog_Info_Txt->text(), "قفل بخش ماجراجویی باز شد!");
    engine().Advance(1);
    Tap(*dialogs.front()->_miniDialog_ConfirmBtn_Btn);
    engine().Advance(2);
    EXPECT_EQ(Levels().SelectedLevelType, LevelType::adventure);
    ASSERT_NE(Levels().SelectedLevel(), nullptr);
    EXPECT_EQ(Levels().SelectedLevel()->SceneName, "A 1");
    EXPECT_TRUE(Levels().canShowGaragBtn()) << "its distance, none, is reached";
    // The first adventure offers the drivers first; its play button then opens the garage.
    Tap(*Levels()._garageBtnn);
    engine().Advance(1);
    const auto drivers = engine().FindObjectsOfType<SelectDriverPopup>();
    ASSERT_EQ(drivers.size(), 1u);
    Tap(*drivers.front()->_confirmBtn);
    engine().Advance(1.5);
    Tap(*Levels()._garageBtnn);
    StartFromTheGarage();
    EXPECT_TRUE(Arrived("A 1"));
}

}  // namespace
