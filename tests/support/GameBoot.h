// Registers the game the way the executable does, with a stand-in main menu while the game has
// none of its own.
#pragma once

#include <string>

#include "app/GameSetup.h"
#include "core/SceneLoader.h"
#include "engine/core/Engine.h"

namespace test_support {

inline void RegisterGameWithMenu(engine::Engine& engine) {
    game::RegisterGame(engine);
    if (engine.sceneRegistry().IndexOf(SceneLoader::kMainMenuScene) < 0)
        engine.sceneRegistry().Register(std::string(SceneLoader::kMainMenuScene),
                                        [](engine::Engine& e) { e.CreateObject("Menu"); });
}

}  // namespace test_support
