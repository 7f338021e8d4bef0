// The in-level fuel, engine and speed gauges. Declared only with what the car calls; built with
// the gauge work.
#pragma once

#include "engine/core/Component.h"

class Car;
namespace engine {
class WheelJoint2D;
}

class FuelIndicator : public engine::Component {
public:
    virtual void ShowEmergencyBakDialog() {}
    virtual void HideEmergencyBakDialog() {}
    /// Needle at the fuel ratio, 0..1.
    virtual void UpdateBakFuelUI(float /*timeOfFuel*/) {}
    /// The refill pulse.
    virtual void PulseSharshAnimate() {}
};

class RPMIndicator : public engine::Component {
public:
    /// The car, its top motor speed at its speed level and at the top level, degrees a second.
    virtual void SetRPMIndicator(Car& /*carCS*/, float /*currentUpgradedSpeed*/,
                                 float /*carMaxUpgradeSpeed*/) {}
};

class KMIndikator : public engine::Component {
public:
    /// The car's first driven joint and the top motor speed at the top level, degrees a second.
    virtual void SetKMIndicator(engine::WheelJoint2D& /*CarWheelJoint*/,
                                float /*maxUpgradedWheelJointSpeed*/) {}
};
