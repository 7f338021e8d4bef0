// The driver manager: what a second start finds of the owned drivers and the adventure driver,
// the server's prices, the first adventure start, an event naming no driver, and the driver
// seated in an adventure run of the registered game.
#include <gmock/gmock.h>

#include "app/GameSetup.h"
#include "driving/car/Character.h"
#include "driving/level/LevelManager.h"
#include "driving/level/LevelsDataManagers.h"
#include "driving/run/LevelHandler.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Services.h"
#include "menus/AllertUI.h"
#include "tests/garage/GarageMenuFixture.h"
#include "tests/support/HeadlessEngine.h"

namespace {
using namespace garage_test;
using DataSaving::DataManager;

class DriverManagerTest : public GarageMenuTest {
protected:
    /// Stores the owned ids as the save layer does, before the next launch's menu wakes.
    void StoreBefore(std::vector<int> owned, int adventureDriver) {
        // The lambda copies both values because it runs later, inside Relaunch(), when the
        // parameters no longer exist.
        beforeMenu = [owned, adventureDriver] {
            DataManager::Instance->SaveDriversData(owned);
            DataManager::SaveIntData(DriverManager::LAST_USED_DRIVER_ID, adventureDriver, true);
        };
    }
};

TEST_F(DriverManagerTest, ASecondStartFindsTheOwnedDriversAndTheAdventureDriver) {
    drivers->SetPurchasedDriver(4);
    drivers->SetPurchasedDriver(1);
    // Buying driver 4 again must not add a second entry: the stored list is {4, 1}, in order of
    // first purchase.
    drivers->SetPurchasedDriver(4);
    drivers->SetDriverAdventure(4);
    Relaunch();
    EXPECT_EQ(DataManager::Instance->LoadDriversData(), (std::vector<int>{4, 1}));
    EXPECT_TRUE(drivers->GetDraiverhasPurchaesd(1));
    EXPECT_FALSE(drivers->GetDraiverhasPurchaesd(2));
    EXPECT_EQ(drivers->GetSelectedAdventureDriverName(), DriversName::Soraya);
}

TEST_F(DriverManagerTest, AnAdventureDriverThePlayerDoesNotOwnSeatsDriverZero) {
    // The stored adventure driver 3 is missing from the owned list {1}. The manager falls back to
    // driver 0, even though that id is not in the list either.
    StoreBefore({1}, 3);
    Relaunch();
    EXPECT_EQ(drivers->GetSelectedAdventureDriverName(), DriversName::Farhad);
    // Choosing a driver who is not owned is refused with an error in the log, and the current
    // choice stays. A driver therefore has to be purchased before being set for the adventure.
    drivers->SetDriverAdventure(3);
    EXPECT_EQ(drivers->GetSelectedAdventureDriverName(), DriversName::Farhad) << "not owned";
    EXPECT_TRUE(log_.Contains(engine::LogType::Error, "driver 3 is not the player's"));
}

TEST_F(DriverManagerTest, ServerPricesReplaceTheListsAndAMissingRowKeepsItsOwn) {
    beforeMenu = [] {
        // Driver 1 appears twice and gets 12, not 99. The -5 for driver 2 is raised to 0, and
        // driver 3 has no row, so the data's 45 stays.
        DataManager::Instance->SaveDriverGemAmountsConfigsArrayString(
            R"({"Items": [{"id": 1, "amount": 12}, {"id": 2, "amount": -5}, {"id": 1, "amount": 99}]})");
    };
    Relaunch();
    EXPECT_EQ(drivers->GetDriverAmount(1), 12) << "the first row of the id";
    EXPECT_EQ(drivers->GetDriverAmount(2), 0) << "a negative price would pay the player";
    EXPECT_EQ(drivers->GetDriverAmount(3), 45) << "the data's price";
    EXPECT_TRUE(log_.Contains(engine::LogType::Error, "DriverConfigData is null for driver id: 3"));

    beforeMenu = [] { DataManager::Instance->SaveDriverGemAmountsConfigsArrayString(R"({"Items": []})"); };
    Relaunch();
    // An empty list counts as no configuration: the price is the data's 20 and not the 12 of the
    // previous launch.
    EXPECT_EQ(drivers->GetDriverAmount(1), 20);
    EXPECT_TRUE(log_.Contains(engine::LogType::Error, "Driver Configs not found"));
}

TEST_F(DriverManagerTest, TheFirstAdventureStartOffersThePopupOnce) {
    EXPECT_FALSE(drivers->IsPlayerViewedPopupChangeDriver());
    // The popup opens by itself within this half second, and showing it sets the viewed flag. The
    // flag is saved, so the same wait after the relaunch opens nothing.
    engine().Advance(0.5);
    EXPECT_TRUE(PopupOpen());
    EXPECT_EQ(Popup().setedDriverID(), 0);
    EXPECT_TRUE(drivers->IsPlayerViewedPopupChangeDriver());
    Relaunch();
    EXPECT_TRUE(drivers->IsPlayerViewedPopupChangeDriver());
    engine().Advance(0.5);
    EXPECT_FALSE(PopupOpen());
}

TEST_F(DriverManagerTest, AnEventNamingNoDriverSeatsTheLevelsDriverWithAToast) {
    auto level = std::make_shared<MissionLevel>();
    level->driverName = DriversName::Ghazal;
    // The level must be selected before the lookups, since its driver is the fallback. Id 5 names
    // a driver and is returned as is, while 6 and -1 both end at the level's Ghazal.
    wallet->selectedLevel = level;
    EXPECT_EQ(drivers->GetDriverTemplateById(5).name, "Driver Ahoo");
    EXPECT_EQ(drivers->GetDriverTemplateById(6).name, "Driver Ghazal");
    EXPECT_EQ(drivers->GetDriverTemplateById(-1).name, "Driver Ghazal");
    engine().AdvanceFrames(1);
    EXPECT_THAT(AllertUI::instance->_allertMessageTxt->text(),
                testing::HasSubstr("راننده انتخابی رویداد نادرست است"));
}

/// The game as registered, booted to its root object, then the main menu; with physics, as the
/// game runs.
class AdventureDriverRunTest : public test_support::HeadlessEngineTest {
protected:
    // Physics and the game's registration come before Start(). The frame after it lets the root
    // object come up before the menu scene is loaded, and the last frame lets the menu's own
    // objects wake.
    AdventureDriverRunTest() {
        engine().AddModule(std::make_unique<engine::PhysicsWorld>());
        game::RegisterGame(engine(), game::Boot::Stay);
        engine().Start();
        engine().AdvanceFrames(1);
        engine().LoadScene("MainMenu");
        engine().AdvanceFrames(1);
    }
    // The engine is torn down first, while the platform services it may use are still in place.
    // They are then reset so that the next test does not inherit them.
    void TearDown() override {
        HeadlessEngineTest::TearDown();
        engine::platform::Services::ResetToDefaults();
    }
    /// What the level menu does for the first level of a kind (its selection, and the
    /// adventure's driver its play button writes), then the load the scene loader makes.
    std::string SeatedIn(LevelType type) {
        // The menu is loaded again on each call because an earlier call leaves the run's scene
        // active.
        engine().LoadScene("MainMenu");
        engine().AdvanceFrames(1);
        GameManager& root = *GameManager::Instance;
        LevelManager::Instance->SelectLevel(type, 0);
        const std::shared_ptr<Level> level = LevelManager::Instance->SelectedLevel();
        if (type == LevelType::adventure)
            level->driverName = DriverManager::Instance->GetSelectedAdventureDriverName();
        root.GoToLevel(false);
        engine().LoadScene(level->SceneName);
        engine().AdvanceFrames(2);
        // A missing handler or driver comes back as text, so the comparison fails with a readable
        // message and no null is dereferenced.
        if (!LevelHandler::Instance || !LevelHandler::Instance->Driver) return "no driver";
        return LevelHandler::Instance->Driver->gameObject().name();
    }
};

TEST_F(AdventureDriverRunTest, TheChosenDriverSitsInTheCarOfAnAdventureRunOnly) {
    ASSERT_TRUE(DriverManager::Instance);
    DriverManager& drivers = *DriverManager::Instance;
    drivers.OnSelectDriverBtnClick();
    engine().Advance(0.5);
    SelectDriverPopup& popup = *engine().FindObjectsOfType<SelectDriverPopup>().back();
    // The first tap asks to buy driver 5, the second confirms the dialog that opens, and the last
    // confirms the choice in the popup. The pauses between them let the windows open and close.
    test_support::TapCentre(engine(), *popup._buyItem5_btn);
    engine().Advance(0.5);
    test_support::TapCentre(
        engine(), *engine().FindObjectsOfType<MiniDialogPopupMenu>().back()->_miniDialog_ConfirmBtn_Btn);
    engine().Advance(0.5);
    test_support::TapCentre(engine(), *popup._confirmBtn);
    ASSERT_EQ(drivers.GetSelectedAdventureDriverName(), DriversName::Ahoo);

    EXPECT_EQ(SeatedIn(LevelType::adventure), "Driver Ahoo");
    // Ahoo is still the chosen adventure driver at this point, so the mission run shows that the
    // choice does not leak into other kinds of level.
    EXPECT_EQ(SeatedIn(LevelType::mission), "Driver") << "a mission seats its own";
}

}  // namespace
