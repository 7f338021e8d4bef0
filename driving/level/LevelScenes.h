// Level scenes built from level files: the track, the markers, the pedal input, the level
// controller (which makes the car) and the level camera.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "driving/level/LevelFile.h"
#include "engine/core/EngineModule.h"

namespace engine {
class Engine;
}

namespace LevelScenes {

/// Builds the level's scene into the running engine.
void Build(engine::Engine& engine, const LevelFile& level);
/// Registers the level's scene under its scene name. Throws std::invalid_argument when the
/// name is taken.
void Register(engine::Engine& engine, LevelFile level);
/// The level a registered level scene is built from, as its file was read; null for other
/// scenes.
const LevelFile* Find(engine::Engine& engine, std::string_view sceneName);
/// Registers every *.level.json of `folder`, read with the engine's section kinds. Throws
/// engine::data::DataFileError for a bad file.
void RegisterFolder(engine::Engine& engine, const std::filesystem::path& folder);

/// The levels of the registered level scenes by scene name, kept by the engine
/// (EngineRegistry).
struct Registry final : engine::EngineModule {
    std::map<std::string, std::shared_ptr<const LevelFile>, std::less<>> levels;
};

}  // namespace LevelScenes
