// The car's nitro boost: for a number of seconds the drive multiplies the motor's speed and
// torque, an empty tank does not stop the motor, and flames and nitro sounds play. The flames
// show while the motor drives, the idle glow while it is off.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

class Car;
class CarSoundSystem;

class CarNitroSystem : public engine::Component {
public:
    /// Seconds of the current boost.
    float timeOfProgress = 0.0f;
    /// Seconds left.
    float variableTime = 0.0f;
    /// Motor speed factor while the boost is on.
    float nitroSpeedFactor = 1.5f;
    /// Motor torque factor while the boost is on.
    float maxCarTorqueFactor = 2.0f;
    /// The share of the boost left (1 toward 0, the last at or just below 0), after each step.
    engine::Event<float> OnUpdateProgress;
    /// Shown while the boost is on and the motor drives.
    std::vector<engine::Ref<engine::GameObject>> nitroUseMotorExhausts;
    /// Shown while the boost is on and the motor is off.
    engine::Ref<engine::GameObject> nitroEnableExhaust;

    bool IsNitroActive() const { return isActive; }
    float NitroFactor() const { return nitroSpeedFactor; }
    float MaxCarTorqueFactor() const { return maxCarTorqueFactor; }
    /// The driving effects are the ones showing.
    bool IsOnIncreaseState() const { return isOnIncreaseState; }

    /// Starts a boost of `seconds`, with the effects of the motor's state.
    void EnableNitro(int seconds);
    /// Ends the boost: listeners dropped, the nitro button reloading, effects hidden.
    void DisableNitro();
    /// The motor went on: the flames.
    void IncreaseExhaustEfects();
    /// The motor went off: the idle glow.
    void ReduceExhaustEfects();

    void Start() override;
    void FixedUpdate() override;

private:
    void HideAllEffects();
    void ShowFlames(bool on);
    void PlaySound(const char* name) const;
    void StopSound(const char* name) const;

    bool isActive = false;
    bool isOnIncreaseState = false;
    engine::Ref<Car> carCS;
    engine::Ref<CarSoundSystem> carSoundSystem;
};
