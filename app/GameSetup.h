// Registers the game with an engine: layer names, scenes and start-up hooks.
#pragma once

namespace engine {
class Engine;
}

namespace game {

/// The name of the game's folders ($XDG_DATA_HOME/<name>).
inline constexpr const char* kAppFolderName = "jadde";
inline constexpr const char* kBootSceneName = "Boot";

/// Where the boot scene goes on to: the first scene the root object chooses, behind the loading
/// screen (the game), or nowhere, for a caller that loads a level itself (test drives, tools).
enum class Boot { ToFirstScene, Stay };

/// Registers the game's scenes, templates and start-up hooks, reading the designer data. Throws
/// engine::data::DataFileError for a bad data file.
void RegisterGame(engine::Engine& engine, Boot boot = Boot::ToFirstScene);
/// Throws engine::data::DataFileError when a data file read by a start-up hook (interface
/// sprites, sound managers) was bad; called once the engine has started.
void ThrowIfDataFailed(engine::Engine& engine);

}  // namespace game
