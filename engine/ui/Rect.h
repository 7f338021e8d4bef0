// Geometry basics of the UI layer: axes, nine-way alignment, rectangles (y up) and colours.
#pragma once

#include <algorithm>

#include "engine/core/Vector.h"
#include "engine/render/Color.h"

namespace engine::ui {

/// The two layout axes; used as an index into Vector2 (0 = x, 1 = y).
enum class Axis { Horizontal = 0, Vertical = 1 };

/// The x or y component of a vector by axis.
inline float& Along(Vector2& v, Axis axis) { return axis == Axis::Horizontal ? v.x : v.y; }
inline float Along(const Vector2& v, Axis axis) { return axis == Axis::Horizontal ? v.x : v.y; }

/// Where content sits in a box: three rows (upper, middle, lower) of three columns.
enum class Alignment {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

/// 0, 0.5 or 1: the column from the left (horizontal) or the row from the top (vertical).
inline float AlignmentOnAxis(Alignment alignment, Axis axis) {
    const int index = static_cast<int>(alignment);
    return (axis == Axis::Horizontal ? index % 3 : index / 3) * 0.5f;
}

/// A rectangle from its bottom-left corner (x, y) and its size.
struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    float xMax() const { return x + width; }
    float yMax() const { return y + height; }
    Vector2 min() const { return {x, y}; }
    Vector2 max() const { return {xMax(), yMax()}; }
    Vector2 size() const { return {width, height}; }
    Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }

    /// Half-open on the far edges, so two touching rects never both contain a point.
    bool Contains(Vector2 p) const { return p.x >= x && p.x < xMax() && p.y >= y && p.y < yMax(); }

    /// The overlap of two rects; empty (zero size) when they do not meet.
    static Rect Intersection(const Rect& a, const Rect& b) {
        const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
        const float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
        return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
    }
    static Rect FromMinMax(Vector2 min, Vector2 max) {
        return {min.x, min.y, max.x - min.x, max.y - min.y};
    }

    bool operator==(const Rect&) const = default;
};

/// Colours are the renderer's: straight (not premultiplied) alpha, channels 0..1.
using Color = engine::render::Color;

}  // namespace engine::ui
