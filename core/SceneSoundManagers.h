// The scenes' sound managers: templates filled from the scene sound data, and the "Audio
// Manager" object the main menu and each level scene get from them.
#pragma once

#include <filesystem>
#include <string_view>

#include "core/SceneSoundsFile.h"

namespace engine {
class Engine;
}

namespace SceneSoundManagers {

/// Name of the manager's object in a scene.
inline constexpr std::string_view kObjectName = "Audio Manager";

enum class SceneKind { MainMenu, Mission, Adventure };

/// Registers a manager template for each scene kind, set up with `sounds`.
void Register(engine::Engine& engine, SceneSounds sounds);
/// Reads `file` against the engine's clip library and registers the templates; a file with an
/// error throws engine::data::DataFileError. Without an audio system there is nothing to play
/// and nothing is read.
void RegisterFile(engine::Engine& engine, const std::filesystem::path& file);
/// Adds the manager of `kind` to the scene being built; nothing when none is registered.
void Add(engine::Engine& engine, SceneKind kind);

}  // namespace SceneSoundManagers
