// Pedals for a headless drive: presses them through the input manager as soon as its gate
// opens. Holding the right pedal alone drives like a careful player: flat out on the ground,
// and in the air the pedals level the car for the landing instead of flipping it backwards.
#pragma once

#include "engine/core/Component.h"

class ScriptedPedals : public engine::Component {
public:
    bool holdRight = false;
    bool holdLeft = false;

    void Update() override;

private:
    struct Held {
        bool right = false;
        bool left = false;
        bool operator==(const Held&) const = default;
    };

    /// The pedals to hold this frame.
    Held Wanted() const;
    /// The pedals to hold in the air: left tips the nose down, right lifts it.
    static Held LevelInTheAir(float pitchDegrees);
    /// Releases, then presses, whatever differs from what is held.
    void Hold(Held wanted);

    Held _held;
};
