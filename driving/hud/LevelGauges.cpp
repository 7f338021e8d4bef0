// The in-level dials.
#include "driving/hud/LevelGauges.h"

#include <algorithm>
#include <cmath>

#include "core/AudioManager.h"
#include "driving/car/Car.h"

namespace {
/// Share of the gap the speed needle closes each frame.
constexpr float kSpeedFollow = 0.04f;
/// Shares of the gap the engine needle closes each frame, rising and falling.
constexpr float kEngineRise = 0.01f;
// Five times the rise: from 0 toward 1000 the first frame adds 10, while from 1000 toward 0 it
// takes 50.
constexpr float kEngineFall = 0.05f;

/// `value` over `full`, or 0 for a scale that was never set.
float Ratio(float value, float full) { return full > 0.0f ? value / full : 0.0f; }
}  // namespace

// The flag set here also widens the fuel pointer's search, as FuelDistanceViewer reads it through
// IsAllertActive.
void FuelIndicator::ShowEmergencyBakDialog() {
    if (_isAllertActive) return;
    _isAllertActive = true;
    if (_emergencyBakDialog) _emergencyBakDialog->SetActive(true);
    AudioManager::PlaySound(kAllertSound);
}

void FuelIndicator::HideEmergencyBakDialog() {
    if (!_isAllertActive) return;
    _isAllertActive = false;
    if (_emergencyBakDialog) _emergencyBakDialog->SetActive(false);
    AudioManager::StopSound(kAllertSound);
}

void FuelIndicator::UpdateBakFuelUI(float timeOfFuel) { SetNeedle(timeOfFuel); }

void FuelIndicator::PulseSharshAnimate() {
    if (_animator) _animator->SetTrigger(kPulse);
}

void RPMIndicator::SetRPMIndicator(Car& carCS, float currentUpgradedSpeed,
                                   float carMaxUpgradeSpeed) {
    _carCS = &carCS;
    _currentUpgradedSpeed = currentUpgradedSpeed;
    _maxSpeed = carMaxUpgradeSpeed;
}

void RPMIndicator::Update() {
    const bool driving = _carCS && _carCS->isUseMotor();
    const float target = driving ? _currentUpgradedSpeed : 0.0f;
    // With an upgraded speed of 600 and a top of 1000, the first driving frame gives 6, a ratio of
    // 0.006, and the needle closes in on 0.6.
    _targtSpeed += (target - _targtSpeed) * (driving ? kEngineRise : kEngineFall);
    SetNeedle(Ratio(_targtSpeed, _maxSpeed));
}

void KMIndikator::SetKMIndicator(engine::WheelJoint2D& CarWheelJoint,
                                 float maxUpgradedWheelJointSpeed) {
    _wheelJoint = &CarWheelJoint;
    _maxCarSpeed = maxUpgradedWheelJointSpeed;
}

void KMIndikator::Update() {
    const float spin = _wheelJoint ? std::abs(_wheelJoint->jointSpeed()) : 0.0f;
    // Caps the eased value, not the spin: at 980 with spin 2000 and a cap of 1000, the step gives
    // 1020.8 and is cut to 1000. Until SetKMIndicator runs the cap is 0, which holds the needle at
    // the start.
    _targtSpeed = std::min(_targtSpeed + (spin - _targtSpeed) * kSpeedFollow, _maxCarSpeed);
    SetNeedle(Ratio(_targtSpeed, _maxCarSpeed));
}
