// The garage as the game makes it: a returning player booted into the main menu, whose garage
// manager built the showroom of every car; the level the level menu picked; a wallet.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <vector>

#include "app/GameRunner.h"
#include "app/GameSetup.h"
#include "core/DataManager.h"
#include "core/GameManager.h"
#include "core/SceneLoader.h"
#include "driving/hud/StoryHandlerMainMenu.h"
#include "driving/level/LevelManager.h"
#include "driving/level/LevelsDataManagers.h"
#include "engine/core/Engine.h"
#include "engine/core/Settings.h"
#include "engine/platform/Services.h"
#include "garage/CarsDataManager.h"
#include "garage/GarageManager.h"
#include "tests/support/FirstTimeWindows.h"
#include "tests/support/HeadlessEngine.h"
#include "tests/support/Taps.h"

namespace garage_test {

using namespace std::chrono_literals;

/// The car ids of data/cars/.
enum CarId { kTaxi = 0, kPickup = 1, kJeep = 2, kSedan = 3, kTruck = 4, kDoubleCab = 5 };

class GarageTest : public test_support::HeadlessEngineTest {
protected:
    static constexpr double kFrame = 1.0 / 61.0;

    GarageTest() {
        using engine::platform::Services;
        Services::SetTimeZone(std::make_unique<engine::platform::FixedTimeZone>(3h + 30min));
        Services::SetReachability(
            std::make_unique<engine::platform::FixedNetworkReachability>(false));
    }
    void TearDown() override {
        HeadlessEngineTest::TearDown();
        engine::platform::Services::ResetToDefaults();
        engine::Settings::Current().Clear();
    }

    /// Boots a player with `switches` mission switches (and a mission played, so the boot goes
    /// to the menu), with `before` run on the save layer first, until the menu shows.
    void BootIntoMenu(int switches, const std::function<void()>& before = {}) {
        Launch();
        DataSaving::DataManager::Instance->SaveMissionsLevelsData({MissionLevelData{}});
        DataSaving::DataManager::Instance->SaveMissionSwitchs(switches);
        test_support::MarkFirstTimeWindowsSeen();
        if (before) before();
        Restart();
        Launch();
        ASSERT_TRUE(FramesUntil([this] {
            return engine().activeScene().name() == "MainMenu" && SceneLoader::Instance &&
                   !SceneLoader::Instance->_canvasLoading->activeInHierarchy();
        }));
        // The home screen tells the next mission's story first; the player skips it.
        Seconds(StoryHandlerMainMenu::kButtonsDelay + 0.1);
        if (StoryHandlerMainMenu::Instance && StoryHandlerMainMenu::Instance->isShowing()) {
            test_support::TapCentre(engine(), *StoryHandlerMainMenu::Instance->_skipBtnDialog);
            Seconds(1.5);
        }
        garage = GarageManager::Instance.Get();
        records = CarsDataManager::Instance.Get();
        wallet = GameManager::Instance.Get();
        ASSERT_NE(garage, nullptr);
        levels = LevelManager::Instance.Get();
        ASSERT_NE(levels, nullptr);
    }
    /// Picks a level of that kind in the level menu and opens the garage for it, as its play
    /// button does. A kind the catalogue has no level of gets one, added to the catalogue.
    void OpenFor(LevelType type, CarType kind) {
        SelectLevel(type, kind);
        garage->OpenGarage();
        Seconds(0.5);
    }
    void SelectLevel(LevelType type, CarType kind) {
        LevelCatalogue& catalogue = LevelsDataManagers::Instance->catalogue;
        const int index = type == LevelType::adventure ? IndexOfKind(catalogue.adventures, type, kind)
                                                       : IndexOfKind(catalogue.missions, type, kind);
        levels->SelectLevel(type, index);
    }
    template <typename LevelKind>
    static int IndexOfKind(std::vector<std::shared_ptr<LevelKind>>& list, LevelType type,
                           CarType kind) {
        auto found = std::find_if(list.begin(), list.end(),
                                  [kind](const auto& level) { return level->allowCarType == kind; });
        if (found == list.end()) {
            auto level = std::make_shared<LevelKind>();
            level->levelType = type;
            level->allowCarType = kind;
            level->SceneName = "M 1 T";
            found = list.insert(list.end(), level);
        }
        return static_cast<int>(found - list.begin());
    }
    void Seconds(double seconds) {
        for (double t = 0; t < seconds; t += kFrame) engine().Tick(kFrame);
    }
    bool FramesUntil(const std::function<bool()>& done, int limit = 3000) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            engine().Tick(kFrame);
        }
        return done();
    }
    /// The car ids of the garage's list, in list order.
    std::vector<int> Listed() const {
        std::vector<int> ids;
        for (int i = 0; i < garage->CarsCountSorted(); ++i)
            ids.push_back(garage->GetCarInfoForCard(i).carID);
        return ids;
    }

    /// Where the game draws (the showroom's pictures and the screen); nothing is drawn without one.
    engine::render::RenderTarget* renderTarget = nullptr;
    /// Runs on each launch once the game's data is registered, before any scene is built.
    std::function<void()> onRegistered;

    GarageManager* garage = nullptr;
    CarsDataManager* records = nullptr;
    GameManager* wallet = nullptr;
    LevelManager* levels = nullptr;

private:
    void Launch() {
        game::RegisterGame(engine());
        if (onRegistered) onRegistered();
        game::AddPlayModules(engine(), renderTarget, true);
        engine().Start();
    }
};

}  // namespace garage_test
