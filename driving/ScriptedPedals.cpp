// Scripted pedals.
#include "driving/ScriptedPedals.h"

#include "driving/InputSystemGamePlayManager.h"

void ScriptedPedals::Update() {
    InputSystemGamePlayManager* pedals = InputSystemGamePlayManager::Instance.Get();
    // A press before the gate opens would be dropped.
    if (_pressed || !pedals || !pedals->CanUseInput) return;
    _pressed = true;
    if (holdRight) pedals->OnRightPedalBtnDown();
    if (holdLeft) pedals->OnLeftPedalBtnDown();
}
