// The game's scenes and start-up hooks.
#include "app/GameSetup.h"

#include "core/DataManager.h"
#include "core/LogService.h"
#include "engine/core/Engine.h"

namespace game {
namespace {

/// Build index 0: the services every later scene relies on, in the order they must wake.
void BuildBootScene(engine::Engine& engine) {
    engine.CreateObject("Data Manager").AddComponent<DataSaving::DataManager>();
}

}  // namespace

void RegisterGame(engine::Engine& engine) {
    engine.RunBeforeFirstScene(&LogService::Bootstrap);
    engine.sceneRegistry().Register(kBootSceneName, &BuildBootScene);
}

}  // namespace game
