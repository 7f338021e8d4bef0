// The object and sorting layers the pickups draw and collide on.
#pragma once

#include "engine/core/GameObject.h"

namespace PickupLayers {

inline constexpr const char* kItems = "Items to get";
/// The sorting layer of things flying over the level, toward the interface.
inline constexpr const char* kUi = "UI";

/// Names the two sorting layers, over the level's own drawing, unless they are named already.
void RegisterSortingLayers();
/// Puts the object on the pickups' object layer and its renderers on their sorting layer.
void Place(engine::GameObject& object);

}  // namespace PickupLayers
