// Pedals for a headless drive: presses them through the input manager as soon as its gate is
// open and the run may start (after any intro clip). Holding the right pedal alone drives flat
// out on the ground, and in the air the pedals level the car for the landing instead of flipping
// it backwards. `skilled` drives as a skilled player would instead (SkilledDriving), from the
// car's state and the road ahead.
#pragma once

#include "driving/control/SkilledDriving.h"
#include "engine/core/Component.h"

class ScriptedPedals : public engine::Component {
public:
    bool holdRight = false;
    bool holdLeft = false;
    bool skilled = false;

    void Update() override;

private:
    using Held = SkilledDriving::Pedals;

    /// The pedals to hold this frame.
    Held Wanted() const;
    /// Releases, then presses, whatever differs from what is held.
    void Hold(Held wanted);

    Held _held;
};
