// Interpolated drawing pose of a body.
#include "driving/InterpolatedBody.h"

#include <algorithm>

#include "engine/physics/Rigidbody2D.h"
#include "engine/time/Clock.h"

// Gives the renderer a pose blended between physics steps, or the plain transform when there is no
// body in the world or no step length.
engine::render::Pose2D InterpolatedBody::RenderPose() const {
    const engine::Vector3 p = transform().position();
    const auto* body = GetComponent<engine::Rigidbody2D>();
    const float step = engine::Time::fixedDeltaTime();
    if (!body || !body->inWorld() || step <= 0.0f) return {{p.x, p.y}, transform().rotation()};
    // With a 0.02 s step, 0.015 s after the last one gives t = 0.75.
    const float t = std::clamp(
        static_cast<float>((engine::Time::time() - engine::Time::fixedTime()) / step), 0.0f, 1.0f);
    const engine::Pose2D pose = body->InterpolatedPose(t);
    return {pose.position, pose.rotation};
}
