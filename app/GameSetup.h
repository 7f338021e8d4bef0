// Registers the game with an engine: layer names, scenes and start-up hooks.
#pragma once

namespace engine {
class Engine;
}

namespace game {

/// The name of the game's folders ($XDG_DATA_HOME/<name>).
inline constexpr const char* kAppFolderName = "jadde";
inline constexpr const char* kBootSceneName = "Boot";

/// Registers the game's scenes, templates and start-up hooks, reading the designer data. Throws
/// engine::data::DataFileError for a bad data file.
void RegisterGame(engine::Engine& engine);
/// Throws engine::data::DataFileError when a data file read by a start-up hook (interface
/// sprites, sound managers) was bad; called once the engine has started.
void ThrowIfDataFailed(engine::Engine& engine);

}  // namespace game
