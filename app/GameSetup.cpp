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
#include "menus/MenuTemplates.h"

namespace game {
namespace {

const std::filesystem::path kDataFolder = JADDE_DATA_DIR;

void AddNotificationManager(engine::GameObject& object) {
    object.AddComponent<NotificationManager>().BackToGamenotifications =
        LoadBackToGamenotifications(kDataFolder / "notifications.json");
}

/// The first mission of the catalogue: where a first run starts.
std::shared_ptr<Level> FirstMission() {
    return LevelCatalogue::Load(kDataFolder / "levels" / "catalogue.json").missions.front();
}

/// Build index 0. The root object keeps its whole tree across scene loads, so the services
/// that must live for the whole run sit in it; they wake before the root object itself.
void BuildBootScene(engine::Engine& engine) {
    auto& root = engine.CreateObject("GameManager");
    root.AddComponent<DataSaving::DataManager>();
    root.AddComponent<LevelsDataManagers>();
    root.AddComponent<AccountManager>();
    root.AddComponent<MyGameAnalytics>();
    root.AddComponent<AB_TestSystem::AbTestManagment>();
    engine.CreateObject("Time Manager", &root.transform()).AddComponent<TimeManager>();
    AddNotificationManager(engine.CreateObject("Notification Manager", &root.transform()));
    root.AddComponent<GameManager>().selectedLevel = FirstMission();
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
