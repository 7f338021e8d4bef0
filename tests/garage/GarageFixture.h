// The garage as the game makes it: a returning player booted into the main menu, whose garage
// manager built the showroom of every car; the level the level menu picked; a wallet.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>

#include "app/GameRunner.h"
#include "app/GameSetup.h"
#include "core/DataManager.h"
#include "core/GameManager.h"
#include "core/SceneLoader.h"
#include "driving/level/LevelManager.h"
#include "driving/level/LevelsDataManagers.h"
#include "engine/core/Engine.h"
#include "engine/core/Settings.h"
#include "engine/platform/Services.h"
#include "garage/CarsDataManager.h"
#include "garage/GarageManager.h"
#include "tests/support/HeadlessEngine.h"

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
        if (before) before();
        Restart();
        Launch();
        ASSERT_TRUE(FramesUntil([this] {
            return engine().activeScene().name() == "MainMenu" && SceneLoader::Instance &&
                   !SceneLoader::Instance->_canvasLoading->activeInHierarchy();
        }));
        garage = GarageManager::Instance.Get();
        records = CarsDataManager::Instance.Get();
        wallet = GameManager::Instance.Get();
        ASSERT_NE(garage, nullptr);
        // The level menu of the home work; the garage reads the level it picked.
        levels = &engine().CreateObject("Level menu").AddComponent<LevelManager>();
        LevelManager::Instance = levels;
    }
    /// Picks a level in the level menu and opens the garage for it, as its play button does.
    void OpenFor(LevelType type, CarType kind, const char* scene = "M 1 T") {
        auto level = std::make_shared<MissionLevel>();
        level->levelType = type;
        level->allowCarType = kind;
        level->SceneName = scene;
        levels->selectedLevel = level;
        wallet->selectedLevel = level;
        garage->OpenGarage();
        Seconds(0.5);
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
        game::AddPlayModules(engine(), nullptr, true);
        engine().Start();
    }
};

}  // namespace garage_test
