// Menu world points and lengths in screen pixels. Rewards are described in the menu camera's
// world units (icons from world (0, 0), start offsets of 0.2 units); the flying icons, counters
// and popups work in screen pixels, and this is the one place that converts.
#pragma once

#include "engine/core/Vector.h"

namespace menu_points {

/// The main menu camera's orthographic half height, in world units.
inline constexpr float kMenuCameraSize = 5.0f;

/// Screen pixels per menu world unit at the current screen height.
float PixelsPerUnit();
/// A menu world point (world (0, 0) is the screen centre) in screen pixels, z 0.
engine::Vector3 WorldToScreen(engine::Vector3 world);

}  // namespace menu_points
