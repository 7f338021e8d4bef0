// Shape reading.
#include "engine/render/ShapeData.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "engine/data/DataFileReader.h"

namespace engine::render {
namespace {

constexpr std::array<std::string_view, 3> kShapeKinds{"polygon", "box", "circle"};

/// Most square units a shape's picture may cover: 100 is 1000 × 1000 pixels at 100 pixels a
/// unit, some three times the largest shape the game ships.
constexpr float kMaxShapeArea = 100.0f;

/// The width and height of the box around the shape, units.
Vector2 ShapeExtent(const ShapeData& shape) {
    switch (shape.kind) {
        case ShapeData::Kind::Box:
            return shape.size;
        case ShapeData::Kind::Circle:
            return {2.0f * shape.radius, 2.0f * shape.radius};
        case ShapeData::Kind::Polygon:
            break;
    }
    const auto [low, high] = Corners(shape.points);
    return high - low;
}

}  // namespace

ShapeData ReadShape(const engine::data::DataFileReader& reader) {
    ShapeData shape;
    shape.name = reader.Text("name", "Shape");
    shape.kind = static_cast<ShapeData::Kind>(reader.Choice("shape", kShapeKinds));
    switch (shape.kind) {
        case ShapeData::Kind::Polygon:
            shape.points = reader.Outline("points");
            break;
        case ShapeData::Kind::Box:
            shape.size = reader.Point("size");
            if (shape.size.x <= 0.0f || shape.size.y <= 0.0f)
                reader.Fail("size", "expected a size above 0");
            shape.radius = reader.Number("radius", 0.0f);
            shape.position = reader.Point("position", {});
            break;
        case ShapeData::Kind::Circle:
            shape.radius = reader.Positive("radius");
            shape.position = reader.Point("position", {});
            break;
    }
    // Checked here, before anything is drawn: a swapped point makes a shape that takes minutes
    // and gigabytes to rasterise.
    const Vector2 extent = ShapeExtent(shape);
    if (extent.x * extent.y > kMaxShapeArea)
        reader.Fail("", "the shape covers " + std::to_string(static_cast<int>(extent.x)) + " × " +
                            std::to_string(static_cast<int>(extent.y)) +
                            " units; a shape may cover at most " +
                            std::to_string(static_cast<int>(kMaxShapeArea)) + " square units");
    shape.color = reader.Colour("color");
    shape.paint = reader.Flag("paint", false);
    shape.order = reader.Int("order", 0);
    return shape;
}

std::pair<Vector2, Vector2> Corners(const std::vector<Vector2>& points) {
    Vector2 low = points.front(), high = low;
    for (const Vector2& p : points) {
        low = {std::min(low.x, p.x), std::min(low.y, p.y)};
        high = {std::max(high.x, p.x), std::max(high.y, p.y)};
    }
    return {low, high};
}

ShapeData Scaled(ShapeData shape, Vector2 scale) {
    for (Vector2& p : shape.points) p = {p.x * scale.x, p.y * scale.y};
    shape.size = {shape.size.x * scale.x, shape.size.y * scale.y};
    shape.position = {shape.position.x * scale.x, shape.position.y * scale.y};
    shape.radius *= std::min(scale.x, scale.y);
    return shape;
}

}  // namespace engine::render
