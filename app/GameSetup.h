// Registers the game with an engine: layer names, scenes and start-up hooks.
#pragma once

namespace engine {
class Engine;
}

namespace game {

/// The name of the game's folders ($XDG_DATA_HOME/<name>).
inline constexpr const char* kAppFolderName = "jadde";
inline constexpr const char* kBootSceneName = "Boot";

void RegisterGame(engine::Engine& engine);

}  // namespace game
