// The highest point of a collider's outline, where a rope ties onto a cargo bar.
#pragma once

#include "engine/core/Vector.h"

namespace engine {
class Collider2D;
}

/// World point: the highest edge middle of a polygon, the middle of a box's highest side, the
/// top of a circle; on equal heights the first candidate. (0, 0) with a warning for no collider
/// or a kind without a top.
engine::Vector2 GetHighestPoint(const engine::Collider2D* collider);
