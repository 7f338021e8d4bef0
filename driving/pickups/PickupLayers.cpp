// Pickup layers.
#include "driving/pickups/PickupLayers.h"

#include "driving/level/DrivingLayers.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/SpriteRenderer.h"

namespace PickupLayers {

// Sets up the pickups' sorting layers on demand and puts objects on them; a layer that already has
// an order keeps it, so repeated calls change nothing.
void RegisterSortingLayers() {
    using engine::render::SortingLayers;
    if (!SortingLayers::OrderOf(kItems)) SortingLayers::Set(kItems, 10);
    if (!SortingLayers::OrderOf(kUi)) SortingLayers::Set(kUi, 100);
}

void Place(engine::GameObject& object) {
    RegisterSortingLayers();
    object.SetLayer(DrivingLayers::Layer(kItems));
    // Only renderers that exist by now are moved.
    for (auto* renderer : object.GetComponentsInChildren<engine::render::SpriteRenderer>(true))
        renderer->SetSortingLayer(kItems);
}

}  // namespace PickupLayers
