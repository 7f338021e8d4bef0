// The main menu of a returning player, reached the way the game reaches it: the boot scene with
// its loader stores the player's progress, and a second launch loads "MainMenu" over it.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/GameSetup.h"
#include "core/DataManager.h"
#include "core/SceneLoader.h"
#include "driving/level/LevelManager.h"
#include "driving/level/StoryManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Settings.h"
#include "engine/platform/Services.h"
#include "menus/UIManager.h"
#include "menus/carousel/RecyclableScroll.h"
#include "menus/home/UIHomeMenu.h"
#include "menus/tutorial/TutorialSystem.h"
#include "tests/support/FirstTimeWindows.h"
#include "tests/support/HeadlessEngine.h"
#include "tests/support/Taps.h"

namespace home_test {

using DataSaving::DataManager;

struct Progress {
    /// Missions 0 to finished − 1 are done; none done leaves a begun first mission.
    int finished = 1;
    /// The stored mission switches; −1 for one per finished mission.
    int switches = -1;
    int adventureDistance = 0;
    /// Plain preference items stored before the launch, as earlier visits left them.
    std::vector<std::pair<std::string, int>> stored;
    /// The next mission's main-menu story was seen on an earlier visit.
    bool storySeen = true;
    /// The first-upgrade tutorial, which a player of one switch or none gets in the menu, and
    /// the boosters' unlock announcements were shown on an earlier visit.
    bool firstTutorialSeen = true;
};

/// A player who has finished the first `missions` missions.
inline Progress Finished(int missions) {
    Progress progress;
    progress.finished = missions;
    return progress;
}

class HomeMenuTest : public test_support::HeadlessEngineTest {
protected:
    static constexpr double kFrame = 1.0 / 61.0;

    HomeMenuTest() {
        using namespace std::chrono_literals;
        namespace platform = engine::platform;
        platform::Services::SetTimeZone(std::make_unique<platform::FixedTimeZone>(3h + 30min));
        platform::Services::SetReachability(
            std::make_unique<platform::FixedNetworkReachability>(false));
    }
    void TearDown() override {
        HeadlessEngineTest::TearDown();
        engine::platform::Services::ResetToDefaults();
        engine::Settings::Current().Clear();
    }

    void Launch() {
        game::RegisterGame(engine());
        engine().Start();
    }
    /// Stores the progress, launches again and waits until the menu shows.
    void OpenMenu(const Progress& progress = {}) {
        Launch();
        StoreProgress(progress);
        Relaunch();
    }
    /// A later launch on the same data.
    void Relaunch() {
        Restart();
        Launch();
        ASSERT_TRUE(FramesUntil([this] { return MenuShown(); }));
    }
    bool MenuShown() const {
        return engine_->activeScene().name() == "MainMenu" && SceneLoader::Instance &&
               !SceneLoader::Instance->_canvasLoading->activeInHierarchy();
    }
    bool FramesUntil(const std::function<bool()>& done, int limit = 2000) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            engine().Tick(kFrame);
        }
        return done();
    }
    void Tap(const engine::Component& element) { test_support::TapCentre(engine(), element); }

    static LevelManager& Levels() { return *LevelManager::Instance; }
    static UIHomeMenu& Home() { return *UIHomeMenu::instance; }
    static UIManager& Shell() { return *UIManager::Instance; }
    static RecyclableScroolKel::RecyclableScroll& Missions() {
        return *Levels()._missionRecyclableScroll;
    }
    static RecyclableScroolKel::RecyclableScroll& Adventures() {
        return *Levels()._adventureRecyclableScroll;
    }

private:
    static void StoreProgress(const Progress& progress) {
        DataManager& save = *DataManager::Instance;
        std::vector<MissionLevelData> records;
        for (int id = 0; id < std::max(progress.finished, 1); ++id) {
            MissionLevelData record;
            record.ID = id;
            record.D = id < progress.finished ? 1 : 0;
            records.push_back(record);
        }
        save.SaveMissionsLevelsData(records);
        save.SaveMissionSwitchs(progress.switches < 0 ? progress.finished : progress.switches);
        save.SaveAdventureDistance(progress.adventureDistance);
        if (progress.storySeen)
            DataManager::SaveIntData(StoryManager::LAST_MISSION_LEVEL_STOTY_SHOWED,
                                     progress.finished, false);
        if (progress.firstTutorialSeen) test_support::MarkFirstTimeWindowsSeen();
        for (const auto& [key, value] : progress.stored) DataManager::SaveIntData(key, value, false);
    }
};

}  // namespace home_test
