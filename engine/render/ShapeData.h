// A designer's shape (polygon, rounded box, circle) in an object's local space, and the one
// reader of shapes in data files.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Vector.h"
#include "engine/render/Color.h"

namespace engine::data {
class DataFileReader;
}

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

/// Reads one shape ("shape": polygon, box or circle; "color", optional "name", "paint",
/// "order"). Throws engine::data::DataFileError naming the field.
ShapeData ReadShape(const engine::data::DataFileReader& reader);

/// The lowest and the highest corner of the box around `points` (at least one).
std::pair<Vector2, Vector2> Corners(const std::vector<Vector2>& points);

/// The shape stretched by `scale` on each axis (radii by the smaller factor), so that a look
/// authored for a box of one unit fits any box.
ShapeData Scaled(ShapeData shape, Vector2 scale);

}  // namespace engine::render
