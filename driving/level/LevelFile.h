// A level as designers write it in data/levels/*.level.json, read once: the track, the start
// and end markers, the values of the level controller and the definitions of its sections.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "driving/level/RoadBounds.h"
#include "engine/core/Vector.h"
#include "engine/data/DataFileReader.h"
#include "engine/render/Color.h"

class LevelSectionDef;
class LevelSections;

struct TrackData {
    /// Surface points, left to right; solid from above.
    std::vector<engine::Vector2> chain;
    /// The kind of ground ("FarmGround", "CityGround", ...), read by the wheels' splashes.
    std::string tag;
    float friction = 1.0f;
    float bounciness = 0.0f;
    /// Height the drawn ground reaches down to, units.
    float bottom = -30.0f;
    engine::render::Color fill;
    engine::render::Color edge;
};

struct LevelFile {
    std::string source;
    /// The scene's name in the scene registry.
    std::string sceneName;
    engine::Vector2 start;
    engine::Vector2 end;
    std::vector<int> _coinForAirTimeUnit;
    int _coinForFlip = 0;
    int _xpForFlip = 0;
    std::vector<TrackData> tracks;
    /// Where the world ends, as the file sets it; the level build takes the rest from the track.
    RoadBoundsData bounds;
    engine::render::Color sky;
    /// The sections the level pieces read themselves (LevelSections), by key, in the order
    /// their builders run.
    std::vector<std::pair<std::string, std::shared_ptr<const LevelSectionDef>>> sections;

    /// The section of that key; null when the file has none.
    const LevelSectionDef* Section(std::string_view key) const;
    /// The section of that key when it is of type Def; null otherwise.
    template <typename Def>
    const Def* SectionOf(std::string_view key) const {
        return dynamic_cast<const Def*>(Section(key));
    }
};

/// Reads and checks a level file: a well wound track, markers in driving order inside a closed
/// world (RoadBounds), a non-empty air-time table and every section of a kind in `kinds`, each
/// read once into its definition.
/// Throws engine::data::DataFileError naming the file and the field.
LevelFile LoadLevelFile(const std::filesystem::path& file, const LevelSections& kinds);
/// As above, with the game's section kinds (tools and checks that run without an engine).
LevelFile LoadLevelFile(const std::filesystem::path& file);

/// Reads the sections of `kinds` present in `file` (the top of a level file) into the level and
/// checks them against one another.
void ReadLevelSections(const engine::data::DataFileReader& file, const LevelSections& kinds,
                       LevelFile& level);
