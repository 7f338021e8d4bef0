// The air-rotation lesson. Every wait is in real time: game time stands still during the freeze.
#include "driving/tutorial/TutorialGameplay.h"

#include <cmath>

#include "driving/car/Car.h"
#include "driving/level/LevelsDataManagers.h"
#include "driving/run/LevelHandler.h"
#include "driving/tutorial/TutorialCardAnimator.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/time/Clock.h"

namespace {

/// A suspension practically rigid along the body's length.
constexpr engine::JointSuspension2D kRigidSuspension{
    .frequency = 1e12f, .dampingRatio = 1.0f, .angle = 0.0f};

}  // namespace

void TutorialGameplay::Awake() {
    if (!Instance) Instance = this;
    if (_tutorialCanvas) _tutorialCanvas->SetActive(false);
    // Only the player's first mission run: the level controller, which wakes after this, adds
    // the record of the mission being opened.
    const LevelsDataManagers* progress = LevelsDataManagers::Instance.Get();
    const bool firstMissionRun =
        progress && progress->GetLastLevelHasDataIndex(LevelType::mission) < 0;
    SetZonesActive(firstMissionRun);
}

void TutorialGameplay::SetZonesActive(bool active) {
    if (_trrigerCollder) _trrigerCollder->SetActive(active);
    if (_stopTriggerCollder) _stopTriggerCollder->SetActive(active);
}

void TutorialGameplay::OnDestroy() {
    if (Instance.Get() == this) Instance = nullptr;
}

void TutorialGameplay::Trigger() {
    if (_isTrrigered) return;
    _isTrrigered = true;
    StartCoroutine(Play());
}

engine::Routine TutorialGameplay::Play() {
    co_await RampTimeScale(0.0f, -kFreezeStep, false);
    PrepareCar();
    co_await engine::RealSeconds{kCardDelay};
    if (_animator) _animator->SetTrigger(TutorialCardAnimator::kPlay);
    co_await engine::RealSeconds{kCardSeconds};
    co_await RampTimeScale(kSlowMotion, kRampUpStep, false);
    while (!_isStop) co_await _minWait;
    ReleaseCar();
    co_await RampTimeScale(1.0f, kRampUpStep, true);
    co_await engine::RealSeconds{kHideDelay};
    if (_animator) _animator->SetTrigger(TutorialCardAnimator::kHide);
    co_await engine::RealSeconds{kCanvasAfterHide};
    if (_tutorialCanvas) _tutorialCanvas->SetActive(false);
}

engine::Routine TutorialGameplay::RampTimeScale(float target, float step, bool boostRotation) {
    // Each step starts from the scale it finds: a pause or resume of the run meanwhile only
    // shortens the ramp. A negative step ramps down.
    auto shortOf = [target, step] {
        const float scale = engine::Time::timeScale();
        return step < 0.0f ? scale > target : scale < target;
    };
    while (shortOf()) {
        co_await _minWait;
        if (!shortOf()) break;
        const float scale = engine::Time::timeScale();
        SetScale(std::abs(target - scale) <= std::abs(step) ? target : scale + step,
                 boostRotation);
    }
    SetScale(target, true);
}

void TutorialGameplay::SetScale(float scale, bool boostRotation) {
    engine::Time::SetTimeScale(scale);
    const float physicsStep = kPhysicsStep * scale;
    engine::Time::SetFixedDeltaTime(physicsStep);
    Car* car = TheCar();
    if (!boostRotation || !car || physicsStep <= 0.0f) return;
    // As strong per second of game time at the shorter step; the noted value at scale 1.
    const float ratio = kPhysicsStep / physicsStep;
    car->SetAddSpeedRotation(ratio * ratio * _addSpeedRotaion);
}

void TutorialGameplay::PrepareCar() {
    if (_tutorialCanvas) _tutorialCanvas->SetActive(true);
    Car* car = TheCar();
    if (!car) return;
    _suspensions.left = car->wjLeft;
    _suspensions.right = car->wjRight;
    if (car->wjLeft) _suspensions.leftSettings = car->wjLeft->suspension();
    if (car->wjRight) _suspensions.rightSettings = car->wjRight->suspension();
    _addSpeedRotaion = car->AddSpeedRotation();
    car->SetMaxRotationSpeed(car->maxRotationSpeed() * kMaxRotationFactor);
    for (engine::FixedJoint2D* joint : car->gameObject().GetComponentsInChildren<engine::FixedJoint2D>(true))
        joint->SetSoftness(0.0f, 0.0f);
    if (car->wjLeft) car->wjLeft->SetSuspension(kRigidSuspension);
    if (car->wjRight) car->wjRight->SetSuspension(kRigidSuspension);
}

void TutorialGameplay::ReleaseCar() {
    if (Car* car = TheCar()) car->GetRigidbody().SetAngularVelocity(0.0f);
    if (_suspensions.left) _suspensions.left->SetSuspension(_suspensions.leftSettings);
    if (_suspensions.right) _suspensions.right->SetSuspension(_suspensions.rightSettings);
}

Car* TutorialGameplay::TheCar() const {
    const LevelHandler* run = LevelHandler::Instance.Get();
    return run ? run->carCS.Get() : nullptr;
}
