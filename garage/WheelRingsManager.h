// The rims of one car: the rims it accepts, what each costs on it, and the rim both wheels
// wear. A car without this component cannot change rims; the garage treats a car whose
// component accepts no rim the same way.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/SpriteRenderer.h"
#include "garage/WheelRing.h"

class WheelRingsManager : public engine::Component {
public:
    /// Multiplies the rims' base prices on this car.
    float WheelRingAmountFactor = 1.0f;
    /// The accepted rims, in display order; the first is the car's own.
    std::vector<WheelRingInCar> wheelRingInCars;
    // The front (right) and back (left) wheel's rim, disk and highlight.
    engine::Ref<engine::render::SpriteRenderer> rightWheelRingSpr;
    engine::Ref<engine::render::SpriteRenderer> leftWheelRingSpr;
    engine::Ref<engine::GameObject> rightWheelDisk;
    engine::Ref<engine::GameObject> leftWheelDisk;
    engine::Ref<engine::render::SpriteRenderer> rightWheelHighlightRing;
    engine::Ref<engine::render::SpriteRenderer> leftWheelHighlightRing;

    /// Whether the player can change this car's rims.
    bool CanChangeRings() const { return !wheelRingInCars.empty(); }
    /// The price in coins of a rim on this car: factor × base price in single precision,
    /// rounded half to even, cut to a multiple of 10. 0 (logged) for a rim the car does not
    /// accept.
    int GetRingAmountOnThisCar(int ringId) const;
    /// Fits a rim on both wheels; a rim the car does not accept changes nothing (logged).
    virtual void SetRing(int ringId);

    /// A car wears its own rim (the first accepted) until another is fitted.
    void Awake() override;

private:
    const WheelRingInCar* Find(int ringId) const;
};
