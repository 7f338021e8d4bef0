// Camera projection: visible size and the world-to-screen mapping.
#include "engine/render/Camera.h"

#include <cmath>
#include <numbers>
#include <stdexcept>

namespace engine::render {

// Turns a camera's settings into a visible height, a pixel scale and mappings between world and
// screen. VisibleHeight feeds PixelsPerUnit, whose one scale serves both axes and both mappings,
// so they undo each other on a visible plane. A height or scale of zero means the plane cannot be
// seen.
void Camera::SetFieldOfView(float degrees) {
    if (!(degrees > 0.0f && degrees < 180.0f))
        throw std::invalid_argument("field of view must be between 0 and 180 degrees");
    fieldOfView_ = degrees;
}

void Camera::SetOrthographicSize(float halfHeight) {
    if (!(halfHeight > 0.0f)) throw std::invalid_argument("orthographic size must be positive");
    orthographicSize_ = halfHeight;
}

float Camera::VisibleHeight(float planeZ) const {
    if (projection_ == Projection::Orthographic) return 2.0f * orthographicSize_;
    const float distance = planeZ - transform().position().z;
    if (distance <= 0.0f) return 0.0f;
    // Halves the angle and converts it to radians at once: 60 degrees gives π/6, so a plane 10
    // units away shows about 11.55 units.
    const float halfAngle = fieldOfView_ * std::numbers::pi_v<float> / 360.0f;
    return 2.0f * distance * std::tan(halfAngle);
}

float Camera::PixelsPerUnit(float planeZ, int screenHeight) const {
    const float visible = VisibleHeight(planeZ);
    return visible > 0.0f ? static_cast<float>(screenHeight) / visible : 0.0f;
}

Vector2 Camera::WorldToScreen(Vector3 world, SDL_Point screen) const {
    const Vector3 eye = transform().position();
    const float scale = PixelsPerUnit(world.z, screen.y);
    // At 50 pixels per unit on an 800 × 600 screen, a point 2 right of and 1 above the eye lands
    // at (500, 250).
    return {screen.x * 0.5f + (world.x - eye.x) * scale,
            screen.y * 0.5f - (world.y - eye.y) * scale};
}

Vector3 Camera::ScreenToWorld(Vector2 pixel, SDL_Point screen, float planeZ) const {
    const Vector3 eye = transform().position();
    const float scale = PixelsPerUnit(planeZ, screen.y);
    // No inverse exists at zero scale, so the point level with the eye stands in.
    if (scale == 0.0f) return {eye.x, eye.y, planeZ};
    return {eye.x + (pixel.x - screen.x * 0.5f) / scale,
            eye.y - (pixel.y - screen.y * 0.5f) / scale, planeZ};
}

}  // namespace engine::render
