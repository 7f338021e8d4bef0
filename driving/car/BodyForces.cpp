// Forces as velocity changes over one step.
#include "driving/car/BodyForces.h"

#include "engine/time/Clock.h"

namespace BodyForces {

void AddForce(engine::Rigidbody2D& body, engine::Vector2 force) {
    const float step = engine::Time::fixedDeltaTime();
    if (step <= 0.0f || !body.inWorld()) return;
    body.SetVelocity(body.velocity() + force * (step / body.mass()));
}

}  // namespace BodyForces
