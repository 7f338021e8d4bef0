// Pickup flight targets.
#include "driving/pickups/PickupHud.h"

#include "engine/render/Camera.h"
#include "engine/ui/Screen.h"

namespace PickupHud {

// Turns a counter on screen, or a fallback point, into a position in the camera's own space, which
// flights use as their target.
engine::Transform* Plane(engine::Engine& engine) {
    auto* camera = engine.FindObjectOfType<engine::render::Camera>();
    return camera ? &camera->transform() : nullptr;
}

engine::Vector3 TargetInPlane(engine::Transform& plane, engine::ui::RectTransform* target,
                              engine::Vector2 fallback) {
    const engine::Vector2 screen = engine::ui::Screen::size();
    engine::Vector2 point{fallback.x * screen.x, fallback.y * screen.y};
    if (target) {
        const auto corners = target->GetWorldCorners();
        // Corners 0 and 2 lie diagonally opposite, so their average is the centre.
        point = {(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f};
    }
    // Interface pixels count up from the bottom, camera pixels down from the top.
    const SDL_Point size{engine::ui::Screen::width(), engine::ui::Screen::height()};
    // The plane must sit on an object with a Camera, as the transform from Plane does, because the
    // result is used unchecked.
    const auto* camera = plane.gameObject().GetComponent<engine::render::Camera>();
    // On a screen 1080 high, a target at y 1000 becomes 80 from the top.
    const engine::Vector3 world = camera->ScreenToWorld({point.x, screen.y - point.y}, size);
    return plane.InverseTransformPoint(world);
}

}  // namespace PickupHud
