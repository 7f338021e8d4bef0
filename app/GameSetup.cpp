// The game's scenes and start-up hooks.
#include "app/GameSetup.h"

#include "core/BackToGameNotificationsFile.h"
#include "core/DataManager.h"
#include "core/LogService.h"
#include "core/NotificationManager.h"
#include "core/TimeManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace game {
namespace {

/// Services that live for the whole run: made in the boot scene, kept across scene loads.
engine::GameObject& Persistent(engine::Engine& engine, std::string name) {
    engine::GameObject& object = engine.CreateObject(std::move(name));
    engine.DontDestroyOnLoad(object);
    return object;
}

void AddNotificationManager(engine::Engine& engine) {
    auto& notifications = Persistent(engine, "Notification Manager").AddComponent<NotificationManager>();
    try {
        notifications.BackToGamenotifications =
            LoadBackToGamenotifications(std::filesystem::path(JADDE_DATA_DIR) / "notifications.json");
    } catch (const NotificationDataError& e) {
        engine::Log::Error(e.what());
    }
}

/// Build index 0: the services every later scene relies on, in the order they must wake.
void BuildBootScene(engine::Engine& engine) {
    engine.CreateObject("Data Manager").AddComponent<DataSaving::DataManager>();
    Persistent(engine, "Time Manager").AddComponent<TimeManager>();
    AddNotificationManager(engine);
}

}  // namespace

void RegisterGame(engine::Engine& engine) {
    engine.RunBeforeFirstScene(&LogService::Bootstrap);
    engine.sceneRegistry().Register(kBootSceneName, &BuildBootScene);
}

}  // namespace game
