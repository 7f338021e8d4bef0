// The rope picture.
#include "driving/props/RopeRenderer.h"

#include <cmath>
#include <numbers>

#include "engine/core/Log.h"

namespace {
// Draws a rope as a unit square that Update moves, turns and stretches between two points. Awake
// has to find both ends set, or the rope stays as it was built; it fixes the anchor's position
// once, while the moving end is read again on each Update.
engine::Vector2 PlaneOf(const engine::GameObject& object) {
    const engine::Vector3 p = object.transform().position();
    return {p.x, p.y};
}
}  // namespace

void RopeRenderer::Awake() {
    _ends = ancherPoint && roopPointOnTrunk;
    if (!_ends) {
        engine::Log::Warning("Please set ancherPoint and roopPointOnTrunk in peropertice");
        return;
    }
    ropeRenderer = GetComponent<engine::render::SpriteRenderer>();
    ancherPos = PlaneOf(*ancherPoint);
    roopPointOnTrunkPos = PlaneOf(*roopPointOnTrunk);
}

void RopeRenderer::Update() {
    if (!_ends || !roopPointOnTrunk) return;
    roopPointOnTrunkPos = PlaneOf(*roopPointOnTrunk);
    dir = ancherPos - roopPointOnTrunkPos;
    distance = std::hypot(dir.x, dir.y);
    // The rope's length runs along the picture's y, hence the 90 degrees taken off: a dir of (0,
    // 4) gives 90 - 90 = 0, and (4, 0) gives -90.
    angle = std::atan2(dir.y, dir.x) * 180.0f / std::numbers::pi_v<float> - 90.0f;
    transform().SetRotation(angle);
    transform().SetLocalScale({kWidth, distance, 1.0f});
    const engine::Vector2 middle = roopPointOnTrunkPos + dir * 0.5f;
    transform().SetPosition({middle.x, middle.y, 0.0f});
}
