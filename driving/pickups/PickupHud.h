// Where pickups fly on screen: the in-level counters when the screen has them, fixed screen
// points otherwise. Flights run in the main camera's space, so a flying pickup keeps its place
// on screen while the camera follows the car or zooms.
#pragma once

#include "engine/core/Engine.h"
#include "engine/core/Vector.h"
#include "engine/ui/RectTransform.h"

namespace PickupHud {

/// The main camera's transform; null when the scene has no camera.
engine::Transform* Plane(engine::Engine& engine);

/// The point in the plane's space that is seen at the target's centre, or at `fallback`
/// (fractions of the screen from its bottom-left corner) when there is no target.
engine::Vector3 TargetInPlane(engine::Transform& plane, engine::ui::RectTransform* target,
                              engine::Vector2 fallback);

}  // namespace PickupHud
