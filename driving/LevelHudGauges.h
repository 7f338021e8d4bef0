// The HUD's dials, fuel gallon pointer and mini-map, built in code for the 1280 x 720 canvas.
#pragma once

#include "driving/LevelRecords.h"

namespace engine {
class GameObject;
}
class UIManagerLevel;

namespace LevelHudGauges {

/// Builds the three dials and the gallon pointer under `hud` and fills the overlay's gauge
/// fields; adds the mission mini-map to taxi and freight runs and the adventure mini-map to
/// adventure runs. The mini-map is built asleep and wakes on the scene's first frame, after the
/// level controller has made the car.
void Build(engine::GameObject& hud, UIManagerLevel& screen, const Level* level);

}  // namespace LevelHudGauges
