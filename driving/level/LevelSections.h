// The parts of a level file that the pieces of a level run read for themselves (props,
// pickups, passengers and cargo, the mode and its values...): each kind registers its key in the
// file and a reader that parses the section, once, when the file loads, into a definition the
// scene is later built from, so the level loader needs no knowledge of them.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/EngineModule.h"
#include "engine/data/DataFileReader.h"

namespace engine {
class Engine;
}
struct LevelFile;

/// One section of a level file, read and checked.
class LevelSectionDef {
public:
    virtual ~LevelSectionDef() = default;
    /// Checks what the section shares with other sections, once every section is read; throws
    /// engine::data::DataFileError through `section` naming the field.
    virtual void CheckWith(const LevelFile& /*level*/,
                           const engine::data::DataFileReader& /*section*/) const {}
    /// Builds the section's objects into the scene, after the track and markers and before the
    /// level controller is set up (a mode section may make the controller itself).
    virtual void Build(engine::Engine& engine, const LevelFile& level) const = 0;
};

struct LevelSection {
    /// The section's key at the top of a level file.
    std::string key;
    /// Reads and checks the section when the file loads; throws engine::data::DataFileError
    /// naming the field.
    std::function<std::shared_ptr<const LevelSectionDef>(const engine::data::DataFileReader& section)>
        read;
};

/// The section kinds level files are read with, kept by the engine (EngineRegistry).
class LevelSections final : public engine::EngineModule {
public:
    /// The game's section kinds.
    LevelSections();

    /// The engine's section kinds; the game's until a caller changes them.
    static LevelSections& Of(engine::Engine& engine);

    /// Adds a section kind, or replaces the one with the same key.
    void Register(LevelSection section);
    /// Forgets the section kind of that key.
    void Remove(std::string_view key);
    /// Every section kind, in registration order (the order their builders run in).
    const std::vector<LevelSection>& All() const { return sections_; }

private:
    std::vector<LevelSection> sections_;
};
