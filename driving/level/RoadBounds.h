// Where a level's world ends: past either end of the road or below its floor the car is lost.
// A level file may set the bounds ("bounds"); whatever it leaves out comes from the track, so
// every level is closed without a line of data.
#pragma once

#include <optional>

#include "engine/core/Vector.h"

namespace engine::data {
class DataFileReader;
}
struct LevelFile;

struct RoadBounds {
    /// Units the floor lies below the track's lowest point when the file sets none.
    static constexpr float kFloorDepth = 2.0f;

    /// World x left of which the car is lost, units.
    float left = 0.0f;
    /// World x right of which the car is lost, units.
    float right = 0.0f;
    /// World height below which the car is lost, units.
    float floor = 0.0f;

    /// The point lies on or inside the bounds.
    bool Contains(engine::Vector2 point) const {
        return point.x >= left && point.x <= right && point.y >= floor;
    }
};

/// The bounds a level file sets; each one it leaves out comes from the track.
struct RoadBoundsData {
    std::optional<float> left;
    std::optional<float> right;
    std::optional<float> floor;
};

/// The level's bounds: the file's values, the rest from its tracks: the leftmost and rightmost
/// track points and kFloorDepth below the lowest one. A level without tracks is unbounded.
RoadBounds BoundsOf(const LevelFile& level);

/// Reads the optional "bounds" of a level file whose markers and tracks are read, and refuses a
/// world left open: an end beyond the road's end (the car would fall past it without being
/// lost), a floor not below every track point, or the markers outside the ends.
/// Throws engine::data::DataFileError naming the file and the field.
RoadBoundsData ReadRoadBounds(const engine::data::DataFileReader& file, const LevelFile& level);
