// Pictures generated at load time from shapes and colours (the game ships no art): rounded
// rectangles, circles and polygons filled with a colour or a gradient, anti-aliased.
#pragma once

#include <span>

#include "engine/core/Vector.h"
#include "engine/render/Color.h"
#include "engine/render/Image.h"

namespace engine::render {

enum class GradientAxis { Vertical, Horizontal };

/// A solid colour, or a gradient from the top (or left) edge to the bottom (or right) edge.
struct Fill {
    Color from;
    Color to;
    GradientAxis axis = GradientAxis::Vertical;

    Fill(Color solid) : from(solid), to(solid) {}  // NOLINT: a colour is a solid fill
    Fill(Color from, Color to, GradientAxis axis) : from(from), to(to), axis(axis) {}
};

/// A rectangle of `width`×`height` pixels with corners of `radius` pixels (clamped to fit).
Image RoundedRectangle(int width, int height, float radius, const Fill& fill);
/// A disc `diameter` pixels across.
Image Circle(int diameter, const Fill& fill);
/// A polygon (even-odd filled) with corners in pixels, y down, on a `width`×`height` image.
/// Throws std::invalid_argument for fewer than three corners.
Image Polygon(std::span<const Vector2> corners, int width, int height, const Fill& fill);
/// A rectangle filled edge to edge.
Image Gradient(int width, int height, const Fill& fill);

}  // namespace engine::render
