// Scripted pedals.
#include "driving/control/ScriptedPedals.h"

#include "driving/car/Car.h"
#include "driving/car/CheckOnGroud.h"
#include "driving/control/InputSystemGamePlayManager.h"
#include "driving/level/DrivingLayers.h"
#include "driving/run/LevelHandlerFreight.h"
#include "engine/physics/Physics2D.h"

namespace {

/// The ground under every x is looked for from this high above the car, this far down: deeper
/// than any pit, so a hole reads as none.
constexpr float kProbeAbove = 30.0f;
constexpr float kProbeDepth = 80.0f;

SkilledDriving::CarState StateOf(const Car& car, const LevelHandler& run) {
    const engine::Rigidbody2D& body = car.GetRigidbody();
    return {.x = body.position().x,
            .speed = body.velocity().x,
            .pitch = body.rotation(),
            .spin = body.angularVelocity(),
            .onGround = car.ChechOnGroud && car.ChechOnGroud->OnGround(),
            .loaded = dynamic_cast<const LevelHandlerFreight*>(&run) != nullptr};
}

/// The road as the car's colliders meet it: the highest ground at x.
SkilledDriving::Ground GroundNear(float y) {
    return [top = y + kProbeAbove](float x) -> std::optional<float> {
        const auto hit = engine::Physics2D::Raycast({x, top}, {0.0f, -1.0f}, kProbeDepth,
                                                    DrivingLayers::GroundMask());
        if (!hit) return std::nullopt;
        return hit->point.y;
    };
}

}  // namespace

void ScriptedPedals::Update() {
    InputSystemGamePlayManager* pedals = InputSystemGamePlayManager::Instance.Get();
    // A press before the gate opens would be dropped, and so would one while an intro clip still
    // holds the run: the gate opens under the clip, and a pedal held through it is never pressed
    // again, so the run would not start.
    const LevelHandler* run = LevelHandler::Instance.Get();
    if (!pedals || !pedals->CanUseInput || !run || !run->CanRunGameplay()) return;
    Hold(Wanted());
}

ScriptedPedals::Held ScriptedPedals::Wanted() const {
    const Held asked{holdRight, holdLeft};
    if (!skilled && asked != Held{true, false}) return asked;
    const LevelHandler* run = LevelHandler::Instance.Get();
    const Car* car = run ? run->carCS.Get() : nullptr;
    if (!car || !car->ChechOnGroud) return asked;
    const SkilledDriving::CarState state = StateOf(*car, *run);
    if (skilled) return SkilledDriving::Choose(state, GroundNear(car->GetRigidbody().position().y));
    // The held right pedal still levels the car in the air.
    return state.onGround ? asked : SkilledDriving::Levelling(state);
}

void ScriptedPedals::Hold(Held wanted) {
    InputSystemGamePlayManager& pedals = *InputSystemGamePlayManager::Instance;
    if (_held.right && !wanted.right) pedals.OnRightPedalBtnUp();
    if (_held.left && !wanted.left) pedals.OnLeftPedalBtnUp();
    if (!_held.right && wanted.right) pedals.OnRightPedalBtnDown();
    if (!_held.left && wanted.left) pedals.OnLeftPedalBtnDown();
    _held = wanted;
}
