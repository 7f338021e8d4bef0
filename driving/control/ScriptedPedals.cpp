// Scripted pedals.
#include "driving/control/ScriptedPedals.h"

#include <cmath>

#include "driving/car/Car.h"
#include "driving/car/CheckOnGroud.h"
#include "driving/control/InputSystemGamePlayManager.h"
#include "driving/run/LevelHandler.h"

namespace {

/// The pitch the air rule steers to is judged this far ahead, seconds, so that a car already
/// turning the right way is let go before it overshoots.
constexpr float kLookAhead = 0.25f;
/// Nose up beyond this, degrees, is tipped down; landings run downhill, so a little nose-down
/// is welcome.
constexpr float kNoseUp = 5.0f;
/// Nose down beyond this, degrees, is lifted.
constexpr float kNoseDown = -30.0f;

/// Degrees in [-180, 180).
float Wrapped(float degrees) { return degrees - 360.0f * std::floor((degrees + 180.0f) / 360.0f); }

}  // namespace

void ScriptedPedals::Update() {
    InputSystemGamePlayManager* pedals = InputSystemGamePlayManager::Instance.Get();
    // A press before the gate opens would be dropped.
    if (!pedals || !pedals->CanUseInput) return;
    Hold(Wanted());
}

ScriptedPedals::Held ScriptedPedals::Wanted() const {
    const Held asked{holdRight, holdLeft};
    if (asked != Held{true, false}) return asked;
    const LevelHandler* run = LevelHandler::Instance.Get();
    const Car* car = run ? run->carCS.Get() : nullptr;
    if (!car || !car->ChechOnGroud || car->ChechOnGroud->OnGround()) return asked;
    const engine::Rigidbody2D& body = car->GetRigidbody();
    return LevelInTheAir(Wrapped(body.rotation() + body.angularVelocity() * kLookAhead));
}

ScriptedPedals::Held ScriptedPedals::LevelInTheAir(float pitchDegrees) {
    if (pitchDegrees > kNoseUp) return {false, true};
    if (pitchDegrees < kNoseDown) return {true, false};
    return {};
}

void ScriptedPedals::Hold(Held wanted) {
    InputSystemGamePlayManager& pedals = *InputSystemGamePlayManager::Instance;
    if (_held.right && !wanted.right) pedals.OnRightPedalBtnUp();
    if (_held.left && !wanted.left) pedals.OnLeftPedalBtnUp();
    if (!_held.right && wanted.right) pedals.OnRightPedalBtnDown();
    if (!_held.left && wanted.left) pedals.OnLeftPedalBtnDown();
    _held = wanted;
}
