// The parts of a level file that the pieces of a level run read for themselves (props,
// pickups, passengers and cargo, the mode and its values...): each registers its key in the
// file, a check run when the file loads and a builder run when the level's scene is built, so
// the level loader needs no knowledge of them.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/data/DataFileReader.h"

namespace engine {
class Engine;
}
struct LevelFile;

struct LevelSection {
    /// The section's key at the top of a level file.
    std::string key;
    /// Checks the section when the file loads; throws engine::data::DataFileError naming the field.
    std::function<void(const engine::data::DataFileReader& section, const LevelFile& level)> check;
    /// Builds the section's objects into the scene, after the track and markers and before the
    /// level controller is set up (a mode section may make the controller itself).
    std::function<void(engine::Engine& engine, const engine::data::DataFileReader& section,
                       const LevelFile& level)>
        build;
};

namespace LevelSections {

/// Adds a section kind, or replaces the one with the same key.
void Register(LevelSection section);
/// Forgets the section kind of that key.
void Remove(const std::string& key);
/// Every section kind, in registration order (the order their builders run in).
const std::vector<LevelSection>& All();
/// Registers the sections of the game's level pieces; safe to call more than once.
void RegisterGameSections();

}  // namespace LevelSections
