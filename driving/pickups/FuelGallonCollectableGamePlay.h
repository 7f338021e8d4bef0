// A fuel gallon: fills the car's tank at the touch, then glides into the fuel gauge.
#pragma once

#include "driving/pickups/CollectableGamePlay.h"
#include "engine/ui/RectTransform.h"

class FuelGallonCollectableGamePlay : public CollectableGamePlay {
public:
    /// Seconds of game time the glide lasts before the gallon is put away.
    static constexpr float kFlightSeconds = 1.0f;

protected:
    void OnTaken() override;

private:
    engine::Routine Fly();

    engine::Ref<engine::ui::RectTransform> _targetRect;
    float time = 0.0f;
    /// The gallon has reached the gauge and made it pulse.
    bool isEnter = false;
};
