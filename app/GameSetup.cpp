// The game's scenes and start-up hooks.
#include "app/GameSetup.h"

#include "engine/core/Engine.h"

namespace game {

void RegisterGame(engine::Engine& engine) {
    engine.sceneRegistry().Register(kBootSceneName, [](engine::Engine&) {});
}

}  // namespace game
