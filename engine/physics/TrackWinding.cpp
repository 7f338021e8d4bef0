// The point and winding checks a level loader runs on every track chain.
#include "engine/physics/TrackWinding.h"

#include <box2d/b2_common.h>

#include <cmath>

namespace engine {

// Validates chain points and then the overall direction of a track, reporting the first problem
// found as text instead of throwing. Each point is tested for finiteness before its distance to
// the previous one, so that distance never involves NaN; a gap of exactly the slop is rejected
// too.
std::string ChainPointsProblem(std::span<const Vector2> points) {
    if (points.size() < 2)
        return "chain has " + std::to_string(points.size()) + " points; it needs at least 2";
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (!std::isfinite(points[i].x) || !std::isfinite(points[i].y))
            return "chain point " + std::to_string(i) + " is not a finite number";
        if (i > 0 && (points[i] - points[i - 1]).magnitude() <= b2_linearSlop)
            return "chain points " + std::to_string(i - 1) + " and " + std::to_string(i) +
                   " are closer than 0.005 units";
    }
    return {};
}

TrackWindingCheck CheckTrackWinding(std::span<const Vector2> points) {
    if (std::string problem = ChainPointsProblem(points); !problem.empty()) return {false, problem};
    // The check above guarantees points here. Only the ends count: x values 0, 5, 3 give a run of
    // 3 and pass, although the last edge goes left.
    const float run = points.back().x - points.front().x;
    if (run < 0.0f)
        return {false,
                "chain runs right to left, so its solid side faces down; reverse its points"};
    if (run == 0.0f) return {false, "chain ends where it starts in x, so it has no up side"};
    return {true, {}};
}

}  // namespace engine
