// Turns a designer's shape (polygon, rounded box, circle) into a sprite renderer on an object.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Vector.h"
#include "engine/render/Color.h"
#include "engine/render/SpriteRenderer.h"

namespace engine::render {

/// A picture made from a shape, in the local space of the object it is drawn on.
struct ShapeData {
    enum class Kind { Polygon, Box, Circle };
    std::string name;
    Kind kind = Kind::Box;
    std::vector<Vector2> points;  ///< Polygon corners, units
    Vector2 size;                 ///< Box width and height, units
    float radius = 0.0f;          ///< Box corner radius or Circle radius, units
    Vector2 position;             ///< Box and Circle centre, units
    Color color;
    /// Drawn white and tinted with `color`, so that a paint can recolour it later.
    bool paint = false;
    /// Order in the sorting layer; higher draws on top.
    int order = 0;
};

namespace ShapeSprites {

/// Pixels of a generated picture per world unit.
inline constexpr float kPixelsPerUnit = 100.0f;

/// Adds a renderer drawing `shape` in the object's local space. A painted shape is drawn
/// white and tinted, so that a paint can recolour it.
SpriteRenderer& Add(GameObject& object, const ShapeData& shape);

}  // namespace ShapeSprites
}  // namespace engine::render
