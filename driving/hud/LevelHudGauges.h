// The HUD's dials, fuel gallon pointer and mini-map, built in code for the 1280 x 720 canvas.
#pragma once

namespace engine {
class GameObject;
}
class UIManagerLevel;

namespace LevelHudGauges {

/// Builds the three dials and the gallon pointer under `hud` and fills the overlay's gauge
/// fields. Both mini-maps are built asleep; on the scene's first frame, after the level
/// controller has made the car, the one of the controller's mode wakes (the bar in taxi and
/// freight runs, the strip in adventure runs) and the other goes.
void Build(engine::GameObject& hud, UIManagerLevel& screen);

}  // namespace LevelHudGauges
