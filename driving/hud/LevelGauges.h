// The in-level dials: the fuel gauge with its low-fuel warning, the engine needle and the speed
// needle.
#pragma once

#include <string_view>

#include "driving/hud/NeedleGauge.h"
#include "engine/physics/Joints2D.h"
#include "engine/render/Animator.h"

class Car;

class FuelIndicator : public NeedleGauge {
public:
    /// The animator's trigger of the refill pulse.
    static constexpr std::string_view kPulse = "Pulse";
    /// The warning's looping sound.
    static constexpr std::string_view kAllertSound = "BakAllert";

    /// The low-fuel warning, off until the tank runs low.
    engine::Ref<engine::GameObject> _emergencyBakDialog;
    engine::Ref<engine::render::Animator> _animator;

    /// The low-fuel warning is on.
    bool IsAllertActive() const { return _isAllertActive; }

    /// Warning and its sound on; nothing while already on.
    virtual void ShowEmergencyBakDialog();
    /// Warning and its sound off; nothing while already off.
    virtual void HideEmergencyBakDialog();
    /// Needle at the fuel ratio, 0..1.
    virtual void UpdateBakFuelUI(float timeOfFuel);
    /// The refill pulse.
    virtual void PulseSharshAnimate();

private:
    bool _isAllertActive = false;
};

/// The engine needle: rises slowly while the motor drives, to a height that shows how far the
/// car's speed is upgraded, and falls faster when it stops.
class RPMIndicator : public NeedleGauge {
public:
    /// The car, its top motor speed at its speed level and at the top level, degrees a second.
    virtual void SetRPMIndicator(Car& carCS, float currentUpgradedSpeed, float carMaxUpgradeSpeed);

    void Update() override;

private:
    engine::Ref<Car> _carCS;
    float _currentUpgradedSpeed = 0.0f;
    float _maxSpeed = 0.0f;
    float _targtSpeed = 0.0f;
};

/// The speed needle: follows the driven wheel's spin, never past full scale.
class KMIndikator : public NeedleGauge {
public:
    /// The car's first driven joint and the top motor speed at the top level, degrees a second.
    virtual void SetKMIndicator(engine::WheelJoint2D& CarWheelJoint,
                                float maxUpgradedWheelJointSpeed);

    void Update() override;

private:
    engine::Ref<engine::WheelJoint2D> _wheelJoint;
    float _maxCarSpeed = 0.0f;
    float _targtSpeed = 0.0f;
};
