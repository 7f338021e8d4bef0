// Conversions between engine values (degrees, Vector2) and Box2D values (radians, b2Vec2).
#pragma once

#include <box2d/b2_math.h>

#include <numbers>

#include "engine/core/Vector.h"

namespace engine::physics_detail {

constexpr float kDegreesToRadians = std::numbers::pi_v<float> / 180.0f;
constexpr float kRadiansToDegrees = 180.0f / std::numbers::pi_v<float>;

inline b2Vec2 ToB2(Vector2 v) { return {v.x, v.y}; }
inline Vector2 ToVector2(b2Vec2 v) { return {v.x, v.y}; }

}  // namespace engine::physics_detail
