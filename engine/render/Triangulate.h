// Ear clipping: a simple polygon (convex or concave, either winding) into triangles.
#pragma once

#include <span>
#include <vector>

#include "engine/core/Vector.h"

namespace engine::render {

/// Indices into `outline`, three per triangle, counter-clockwise; at most one triangle per
/// distinct corner minus two, none of zero area (repeated corners are skipped). Throws
/// std::invalid_argument for fewer than three corners or an outline that crosses itself.
std::vector<int> Triangulate(std::span<const Vector2> outline);

/// Twice the signed area of `outline`: positive when counter-clockwise.
float TwiceSignedArea(std::span<const Vector2> outline);

}  // namespace engine::render
