// Checks that a track's edge chain is wound so that its solid side faces up.
#pragma once

#include <span>
#include <string>

#include "engine/core/Vector.h"

namespace engine {

struct TrackWindingCheck {
    bool valid = false;
    /// Empty when valid; otherwise names the problem and, where it helps, the point index.
    std::string problem;
};

/// Empty when the points can make a Box2D chain; otherwise the problem: fewer than two points,
/// a non-finite point, or neighbours closer than Box2D's linear slop (0.005 units).
std::string ChainPointsProblem(std::span<const Vector2> points);

/// An edge chain collides on the left of its point order (see EdgeCollider2D), so a track must
/// run from left to right overall (last x greater than first x) to be driven on from above.
/// Also rejects what ChainPointsProblem rejects.
TrackWindingCheck CheckTrackWinding(std::span<const Vector2> points);

}  // namespace engine
