// The rims of a car. Declared only with what the car calls; built with the garage work.
#pragma once

#include <vector>

#include "engine/core/Component.h"

struct WheelRing {
    int id = 0;
};

struct WheelRingInCar {
    WheelRing wheelRing;
};

class WheelRingsManager : public engine::Component {
public:
    /// The car's rims; the first is the default rim.
    std::vector<WheelRingInCar> wheelRingInCars;

    /// Shows the rim on both wheels; an unknown id changes nothing.
    virtual void SetRing(int /*ringId*/) {}
};
