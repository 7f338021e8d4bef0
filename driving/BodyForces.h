// Forces on rigid bodies. The engine's Rigidbody2D offers velocities but no force, so a force
// over the coming step is applied as the velocity change Box2D would integrate from it.
#pragma once

#include "engine/physics/Rigidbody2D.h"

namespace BodyForces {

/// Adds `force` (N) at the body's centre for the next physics step.
void AddForce(engine::Rigidbody2D& body, engine::Vector2 force);

}  // namespace BodyForces
