// Splits a simple polygon into convex pieces that Box2D polygon shapes can hold.
#pragma once

#include <span>
#include <vector>

#include "engine/core/Vector.h"

namespace engine {

/// Box2D's polygon vertex limit (b2_maxPolygonVertices).
inline constexpr int kMaxConvexVertices = 8;

/// Convex pieces, counter-clockwise, of at most kMaxConvexVertices vertices each, covering the
/// simple polygon `outline` (either winding). Throws std::invalid_argument for fewer than three
/// distinct points, a self-intersecting outline or one without area.
std::vector<std::vector<Vector2>> DecomposeConvex(std::span<const Vector2> outline);

}  // namespace engine
