// Menu world to screen pixels.
#include "menus/MenuPoints.h"

#include "engine/ui/Screen.h"

namespace menu_points {

// Scales by screen height alone, on both axes: the camera spans 2 * 5 = 10 units vertically, so a
// screen 1080 pixels high gives 108 pixels per unit.
float PixelsPerUnit() {
    return static_cast<float>(engine::ui::Screen::height()) / (2.0f * kMenuCameraSize);
}

engine::Vector3 WorldToScreen(engine::Vector3 world) {
    const engine::Vector2 centre = engine::ui::Screen::size() * 0.5f;
    const float scale = PixelsPerUnit();
    return {centre.x + world.x * scale, centre.y + world.y * scale, 0};
}

}  // namespace menu_points
