// Keyboard pedals.
#include "driving/control/PedalKeyboard.h"

#include "driving/control/InputSystemGamePlayManager.h"
#include "engine/input/Input.h"

namespace {

using Handler = void (InputSystemGamePlayManager::*)();

/// One press when the first of the pedal's keys goes down, one release when the last comes up.
void Follow(bool heldNow, bool& heldBefore, InputSystemGamePlayManager& pedals, Handler down,
            Handler up) {
    if (heldNow == heldBefore) return;
    heldBefore = heldNow;
    (pedals.*(heldNow ? down : up))();
}

}  // namespace

void PedalKeyboard::Update() {
    InputSystemGamePlayManager* pedals = InputSystemGamePlayManager::Instance.Get();
    if (!pedals) return;
    const engine::Input& input = engine::Input::Current();
    Follow(input.GetKey(SDLK_RIGHT) || input.GetKey(SDLK_d), rightHeld_, *pedals,
           &InputSystemGamePlayManager::OnRightPedalBtnDown,
           &InputSystemGamePlayManager::OnRightPedalBtnUp);
    Follow(input.GetKey(SDLK_LEFT) || input.GetKey(SDLK_a), leftHeld_, *pedals,
           &InputSystemGamePlayManager::OnLeftPedalBtnDown,
           &InputSystemGamePlayManager::OnLeftPedalBtnUp);
}
