// The game's scenes and start-up hooks.
#include "app/GameSetup.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "backend/AccountManager.h"
#include "backend/AdminGrantSystem.h"
#include "backend/GoftinoWebView.h"
#include "backend/PlayerHistoryLog.h"
#include "core/BackToGameNotificationsFile.h"
#include "core/DataManager.h"
#include "core/GameManager.h"
#include "core/LogService.h"
#include "core/NotificationManager.h"
#include "core/SceneLoader.h"
#include "core/SceneSoundManagers.h"
#include "core/Texts.h"
#include "core/TimeManager.h"
#include "driving/car/CarSoundLibrary.h"
#include "driving/car/CarTemplates.h"
#include "driving/car/CharacterTemplates.h"
#include "driving/level/DrivingLooks.h"
#include "driving/level/LevelCatalogue.h"
#include "driving/level/LevelScenes.h"
#include "driving/level/LevelsDataManagers.h"
#include "driving/level/StoryBook.h"
#include "engine/core/Engine.h"
#include "engine/core/EngineModule.h"
#include "engine/data/DataFileReader.h"
#include "garage/ConsumablesManager.h"
#include "garage/DriverList.h"
#include "garage/WheelRingsHub.h"
#include "menus/AllertUI.h"
#include "menus/MainMenuScene.h"
#include "menus/MenuTemplates.h"

namespace game {
namespace {

const std::filesystem::path kDataFolder = JADDE_DATA_DIR;

/// The designer data the boot scene needs, read when the game registers so that a bad file
/// stops the start instead of the boot scene.
struct BootDef {
    std::vector<CustomeNotificationMobile> reminders;
    /// What the level menus and test drives select from; its first mission is where a first
    /// run starts.
    LevelCatalogue catalogue;
    Boot boot = Boot::ToFirstScene;
};

/// A data file that failed in a start-up hook, kept for ThrowIfDataFailed: the engine logs and
/// passes over what a hook throws, but the game must not run on half its data.
struct DataFileFailure : engine::EngineModule {
    explicit DataFileFailure(std::string text) : message(std::move(text)) {}
    std::string message;
};

void LoadAtStart(engine::Engine& engine, std::function<void()> load) {
    engine.RunBeforeFirstScene([&engine, load = std::move(load)] {
        try {
            load();
        } catch (const engine::data::DataFileError& e) {
            if (!engine.GetModule<DataFileFailure>())
                engine.AddModule(std::make_unique<DataFileFailure>(e.what()));
        }
    });
}

/// Build index 0. The root object keeps its whole tree across scene loads, so the services
/// that must live for the whole run sit in it; they wake before the root object itself.
void BuildBootScene(engine::Engine& engine, const BootDef& data) {
    // First: the root object shows the test-user hint on waking.
    AllertUI::AddToScene(engine);
    auto& root = engine.CreateObject("GameManager");
    root.AddComponent<DataSaving::DataManager>();
    root.AddComponent<LevelsDataManagers>().catalogue = data.catalogue;
    root.AddComponent<AccountManager>();
    root.AddComponent<PlayerHistoryLog>();
    // Before the root object, whose first frame hands it the first scene.
    if (data.boot == Boot::ToFirstScene)
        engine.Instantiate(SceneLoader::kTemplateName, &root.transform());
    // After the scene loader, whose main-menu loads show the pending grants.
    root.AddComponent<AdminGrantSystem>();
    root.AddComponent<GoftinoWebView>();
    engine.CreateObject("Time Manager", &root.transform()).AddComponent<TimeManager>();
    engine.CreateObject("Notification Manager", &root.transform())
        .AddComponent<NotificationManager>()
        .BackToGamenotifications = data.reminders;
    root.AddComponent<GameManager>().selectedLevel = data.catalogue.missions.front();
}

}  // namespace

void RegisterGame(engine::Engine& engine, Boot bootTo) {
    // First: every later step may show a text.
    Texts::Load(kDataFolder / "texts" / "fa.json");
    engine.RunBeforeFirstScene(&LogService::Bootstrap);
    LoadAtStart(engine, [&engine] { SetUpMenuLooks(engine, kDataFolder / "ui"); });
    LoadAtStart(engine, [] { DrivingLooks::Load(kDataFolder); });
    // After the rims, which the car files name.
    LoadAtStart(engine, [&engine] {
        WheelRingsHub::CheckCars(engine, CarTemplates::Registered(engine));
    });
    // After the interface's pictures; a bad story file only leaves its story out.
    engine.RunBeforeFirstScene([&engine] { StoryBook::LoadInto(engine, kDataFolder / "stories"); });
    // Before the first scene: the clips are rendered once the audio system is added.
    LoadAtStart(engine, [&engine] {
        SceneSoundManagers::RegisterFile(engine,
                                         kDataFolder / "sounds" / "managers" / "scenes.json");
        CarSoundLibrary::RegisterFile(engine, kDataFolder / "sounds" / "managers" / "cars.json");
    });
    const BootDef boot{LoadBackToGamenotifications(kDataFolder / "notifications.json"),
                        LevelCatalogue::Load(kDataFolder / "levels" / "catalogue.json"), bootTo};
    engine.sceneRegistry().Register(
        kBootSceneName, [boot](engine::Engine& engine) { BuildBootScene(engine, boot); });
    main_menu::Register(engine);
    CarTemplates::RegisterFolder(engine, kDataFolder / "cars");
    CharacterTemplates::RegisterFolder(engine, kDataFolder / "characters");
    LevelScenes::RegisterFolder(engine, kDataFolder / "levels");
    // Once the characters are registered, whose templates the drivers name.
    LoadAtStart(engine, [&engine] {
        DriverList::LoadInto(engine, kDataFolder / "characters" / "drivers");
        ConsumablesManager::LoadDefaults(engine, kDataFolder / "consumables.json");
    });
    boot.catalogue.CheckLevels(engine);
}

void ThrowIfDataFailed(engine::Engine& engine) {
    if (const auto* failure = engine.GetModule<DataFileFailure>())
        throw engine::data::DataFileError(failure->message);
}

}  // namespace game
