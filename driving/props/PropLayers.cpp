// Prop layers and their collision rows.
#include "driving/props/PropLayers.h"

#include "driving/level/DrivingLayers.h"
#include "engine/core/Layers.h"
#include "engine/physics/Physics2D.h"

namespace PropLayers {
namespace {

/// Sets both directions of every cell of the layer's row.
void CollideOnlyWith(int layer, int mask) {
    for (int other = 0; other < engine::Layers::kCount; ++other)
        engine::Physics2D::IgnoreLayerCollision(layer, other, (mask & (1 << other)) == 0);
}

}  // namespace

void Register() {
    engine::Layers::SetName(20, kFinishLine);
    engine::Layers::SetName(21, kKillZone);
    engine::Layers::SetName(22, kTriggerZone);
    const int body = 1 << DrivingLayers::Layer(DrivingLayers::kCarBody);
    const int debris = 1 << DrivingLayers::Layer(DrivingLayers::kFailObject);
    CollideOnlyWith(DrivingLayers::Layer(kFinishLine), body);
    CollideOnlyWith(DrivingLayers::Layer(kKillZone), body | debris);
}

}  // namespace PropLayers
