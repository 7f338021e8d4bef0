// Turns a designer's shape (polygon, rounded box, circle) into a sprite renderer on an object.
#pragma once

#include "driving/car/CarTemplateData.h"
#include "engine/render/SpriteRenderer.h"

namespace ShapeSprites {

/// Pixels of a generated picture per world unit.
inline constexpr float kPixelsPerUnit = 100.0f;

/// Adds a renderer drawing `shape` in the object's local space. A painted shape is drawn
/// white and tinted, so that the car's paint can recolour it.
engine::render::SpriteRenderer& Add(engine::GameObject& object, const ShapeData& shape);

}  // namespace ShapeSprites
