// Pieces that tip flat on the ground.
#include "driving/props/RotateXAroundBarWhenFail.h"

#include <cmath>
#include <numbers>

#include "driving/level/DrivingLayers.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collision2D.h"

void RotateXAroundBarWhenFail::OnCollisionEnter2D(const engine::Collision2D& collision) {
    if (failed) return;
    failed = true;
    if (!DrivingLayers::IsGroundLayer(collision.otherLayer)) return;
    // Pictures turn about z only: turned about x, the piece shows edge-on, its height shrunk by
    // the cosine of the tip. Colliders ignore the scale, so it still lies on the road.
    const engine::Vector3 scale = transform().localScale();
    const float tip = std::cos(kTipDegrees * std::numbers::pi_v<float> / 180.0f);
    transform().SetLocalScale({scale.x, scale.y * tip, scale.z});
}
