// Turns a designer's shape (polygon, rounded box, circle) into a sprite renderer on an object.
#pragma once

#include "engine/render/ShapeData.h"
#include "engine/render/SpriteRenderer.h"

namespace engine::render::ShapeSprites {

/// Pixels of a generated picture per world unit.
inline constexpr float kPixelsPerUnit = 100.0f;

/// Adds a renderer drawing `shape` in the object's local space. A painted shape is drawn
/// white and tinted, so that a paint can recolour it.
SpriteRenderer& Add(GameObject& object, const ShapeData& shape);

}  // namespace engine::render::ShapeSprites
