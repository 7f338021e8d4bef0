// The bounds of a level's world.
#include "driving/level/RoadBounds.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <string>

#include "driving/level/LevelFile.h"
#include "engine/data/DataFileReader.h"
#include "engine/json/NumberText.h"

using engine::data::DataFileReader;

namespace {

constexpr float kInfinity = std::numeric_limits<float>::infinity();

/// How far the tracks reach, units.
struct TrackExtent {
    float left = kInfinity;
    float right = -kInfinity;
    float lowest = kInfinity;
};

TrackExtent ExtentOf(const std::vector<TrackData>& tracks) {
    if (tracks.empty()) return {-kInfinity, kInfinity, -kInfinity};
    TrackExtent extent;
    for (const TrackData& track : tracks)
        for (const engine::Vector2& point : track.chain) {
            extent.left = std::min(extent.left, point.x);
            extent.right = std::max(extent.right, point.x);
            extent.lowest = std::min(extent.lowest, point.y);
        }
    return extent;
}

RoadBounds Resolve(const RoadBoundsData& data, const TrackExtent& track) {
    return {data.left.value_or(track.left), data.right.value_or(track.right),
            data.floor.value_or(track.lowest - RoadBounds::kFloorDepth)};
}

std::string Text(float value) { return engine::json::FormatFloat(value); }

/// The "bounds" a file sets, each refused where it opens the world: an end beyond the road's
/// end leaves sky in which the car falls without being lost.
RoadBoundsData ReadGiven(const DataFileReader& bounds, const TrackExtent& track) {
    RoadBoundsData data;
    if (bounds.Has("left")) {
        data.left = bounds.Number("left");
        if (*data.left < track.left)
            bounds.Fail("left",
                        "expected at or right of the road's left end, x " + Text(track.left));
    }
    if (bounds.Has("right")) {
        data.right = bounds.Number("right");
        if (*data.right > track.right)
            bounds.Fail("right",
                        "expected at or left of the road's right end, x " + Text(track.right));
    }
    if (bounds.Has("floor")) {
        data.floor = bounds.Number("floor");
        if (*data.floor >= track.lowest)
            bounds.Fail("floor",
                        "expected below the track's lowest point, y " + Text(track.lowest));
    }
    return data;
}

}  // namespace

RoadBounds BoundsOf(const LevelFile& level) {
    return Resolve(level.bounds, ExtentOf(level.tracks));
}

RoadBoundsData ReadRoadBounds(const DataFileReader& file, const LevelFile& level) {
    const TrackExtent track = ExtentOf(level.tracks);
    std::optional<DataFileReader> bounds;
    if (file.Has("bounds")) bounds.emplace(file.Child("bounds"));
    const RoadBoundsData data = bounds ? ReadGiven(*bounds, track) : RoadBoundsData{};

    // The car starts inside, and the end marker lies before the world ends. A bound the file
    // set is blamed, else the marker the track misses.
    const RoadBounds world = Resolve(data, track);
    if (level.start.x <= world.left) {
        if (data.left)
            bounds->Fail("left", "expected left of the start marker, x " + Text(level.start.x));
        file.Fail("start", "expected right of the road's left end, x " + Text(world.left));
    }
    if (level.end.x >= world.right) {
        if (data.right)
            bounds->Fail("right", "expected right of the end marker, x " + Text(level.end.x));
        file.Fail("end", "expected left of the road's right end, x " + Text(world.right));
    }
    if (level.start.y <= world.floor) {
        if (data.floor)
            bounds->Fail("floor", "expected below the start marker, y " + Text(level.start.y));
        file.Fail("start", "expected above the floor, y " + Text(world.floor));
    }
    return data;
}
