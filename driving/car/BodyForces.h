// The road grip's push, applied as the velocity change Box2D would integrate from the force.
// Rigidbody2D::AddForce gives the same change rounded differently, and the authored levels'
// scripted drives are tuned so finely that two freight levels are lost with that rounding.
#pragma once

#include "engine/physics/Rigidbody2D.h"

namespace BodyForces {

/// Adds `force` (N) at the body's centre for the next physics step.
void AddForce(engine::Rigidbody2D& body, engine::Vector2 force);

}  // namespace BodyForces
