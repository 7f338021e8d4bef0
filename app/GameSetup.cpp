// The game's scenes and start-up hooks.
#include "app/GameSetup.h"

#include "backend/AbTestManagment.h"
#include "backend/AccountManager.h"
#include "backend/MyGameAnalytics.h"
#include "core/BackToGameNotificationsFile.h"
#include "core/DataManager.h"
#include "core/GameManager.h"
#include "core/LogService.h"
#include "core/NotificationManager.h"
#include "core/SceneSoundManagers.h"
#include "core/TimeManager.h"
#include "driving/car/CarSoundLibrary.h"
#include "driving/car/CarTemplates.h"
#include "driving/car/CharacterTemplates.h"
#include "driving/level/LevelCatalogue.h"
#include "driving/level/LevelScenes.h"
#include "driving/level/LevelsDataManagers.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "menus/MenuTemplates.h"

namespace game {
namespace {

const std::filesystem::path kDataFolder = JADDE_DATA_DIR;

void AddNotificationManager(engine::GameObject& object) {
    auto& notifications = object.AddComponent<NotificationManager>();
    try {
        notifications.BackToGamenotifications =
            LoadBackToGamenotifications(kDataFolder / "notifications.json");
    } catch (const NotificationDataError& e) {
        engine::Log::Error(e.what());
    }
}

/// The level catalogue: what the level menus and test drives select from.
LevelCatalogue LoadCatalogue() {
    try {
        return LevelCatalogue::Load(kDataFolder / "levels" / "catalogue.json");
    } catch (const LevelCatalogueError& e) {
        engine::Log::Error(e.what());
    }
    return {};
}

/// Build index 0. The root object keeps its whole tree across scene loads, so the services
/// that must live for the whole run sit in it; they wake before the root object itself.
void BuildBootScene(engine::Engine& engine) {
    auto& root = engine.CreateObject("GameManager");
    root.AddComponent<DataSaving::DataManager>();
    auto& levels = root.AddComponent<LevelsDataManagers>();
    levels.catalogue = LoadCatalogue();
    root.AddComponent<AccountManager>();
    root.AddComponent<MyGameAnalytics>();
    root.AddComponent<AB_TestSystem::AbTestManagment>();
    engine.CreateObject("Time Manager", &root.transform()).AddComponent<TimeManager>();
    AddNotificationManager(engine.CreateObject("Notification Manager", &root.transform()));
    // A first run starts in the first mission.
    const auto& missions = levels.catalogue.missions;
    root.AddComponent<GameManager>().selectedLevel = missions.empty() ? nullptr : missions.front();
}

}  // namespace

void RegisterGame(engine::Engine& engine) {
    engine.RunBeforeFirstScene(&LogService::Bootstrap);
    engine.RunBeforeFirstScene(
        [&engine] { SetUpMenuLooks(engine, kDataFolder / "ui" / "sprites.json"); });
    // Before the first scene: the clips are rendered once the audio system is added.
    engine.RunBeforeFirstScene([&engine] {
        SceneSoundManagers::RegisterFile(engine,
                                         kDataFolder / "sounds" / "managers" / "scenes.json");
        CarSoundLibrary::RegisterFile(engine, kDataFolder / "sounds" / "managers" / "cars.json");
    });
    engine.sceneRegistry().Register(kBootSceneName, &BuildBootScene);
    CarTemplates::RegisterFolder(engine, kDataFolder / "cars");
    CharacterTemplates::RegisterFolder(engine, kDataFolder / "characters");
    LevelScenes::RegisterFolder(engine, kDataFolder / "levels");
}

}  // namespace game
