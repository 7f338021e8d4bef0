// Interpolated drawing pose of a body.
#include "engine/physics/InterpolatedBody.h"

#include <algorithm>

#include "engine/physics/Rigidbody2D.h"
#include "engine/time/Clock.h"

namespace engine {

// Blends the body's last two physics poses by the time since the latest fixed step, or returns the
// plain transform when no blend is possible.
render::Pose2D InterpolatedBody::RenderPose() const {
    const Vector3 p = transform().position();
    const auto* body = GetComponent<Rigidbody2D>();
    const float step = Time::fixedDeltaTime();
    if (!body || !body->inWorld() || step <= 0.0f) return {{p.x, p.y}, transform().rotation()};
    // With a 0.02 s step and 0.005 s elapsed, t is 0.25.
    const float t =
        std::clamp(static_cast<float>((Time::time() - Time::fixedTime()) / step), 0.0f, 1.0f);
    const Pose2D pose = body->InterpolatedPose(t);
    return {pose.position, pose.rotation};
}

}  // namespace engine
