// A level as designers write it in data/levels/*.level.json: the track, the start and end
// markers and the values of the level controller.
#pragma once

#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "driving/level/RoadBounds.h"
#include "engine/core/Vector.h"
#include "engine/render/Color.h"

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
    /// The whole file, for the sections the level pieces read themselves (LevelSections).
    std::shared_ptr<const nlohmann::json> json;
};

/// Reads and checks a level file: a well wound track, markers in driving order inside a closed
/// world (RoadBounds), a non-empty air-time table and every registered section present. Throws
/// engine::data::DataFileError naming the file and the field.
LevelFile LoadLevelFile(const std::filesystem::path& file);
