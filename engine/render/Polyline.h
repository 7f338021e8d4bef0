// Geometry of a thick polyline: a strip of quads around the points with mitred joins.
#pragma once

#include <span>
#include <vector>

#include "engine/core/Vector.h"

namespace engine::render {

struct Mesh {
    std::vector<Vector3> points;  ///< world space
    std::vector<int> indices;     ///< three per triangle
};

/// A strip `width` units wide centred on `points` (at least two); `closed` joins the last point
/// back to the first. Sharp joins are mitred up to twice the width, then bevelled flat.
Mesh PolylineStrip(std::span<const Vector3> points, float width, bool closed);

}  // namespace engine::render
