// The behaviour of the HUD's dials, fuel gallon pointer and mini-maps, added to the objects of
// the HUD's screen file.
#pragma once

#include "engine/render/Animator.h"
#include "menus/ScreenSlots.h"

class UIManagerLevel;

namespace LevelHudGauges {

/// The HUD screen's slots the gauges and mini-maps take.
const ScreenSlots<UIManagerLevel>& Slots();

/// Makes the three dials and the gallon pointer of the built HUD work and fills the overlay's
/// gauge fields. Both mini-maps are built asleep; on the scene's first frame, after the level
/// controller has made the car, the one of the controller's mode wakes (the bar in taxi and
/// freight runs, the strip in adventure runs) and the other goes.
void Build(engine::GameObject& hud, const BuiltSlots& built, UIManagerLevel& screen);

/// A scale pop of `object` named `trigger`, swelling to `peak` and settling back at rest.
engine::render::Animator& AddPop(engine::GameObject& object, const char* trigger, float peak);

}  // namespace LevelHudGauges
