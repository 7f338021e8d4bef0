// The car's nitro boost. Declared only with what the car reads and calls; built with the nitro
// work.
#pragma once

#include "engine/core/Component.h"

class CarNitroSystem : public engine::Component {
public:
    /// Motor speed factor while the boost is on.
    float nitroSpeedFactor = 1.5f;
    /// Motor torque factor while the boost is on.
    float maxCarTorqueFactor = 2.0f;

    /// The boost is on.
    virtual bool IsNitroActive() const { return false; }
    /// The motor went on: the driving effects.
    virtual void IncreaseExhaustEfects() {}
    /// The motor went off: the idle effects.
    virtual void ReduceExhaustEfects() {}
};
