// Pedal notifications and their gate.
#include "driving/control/InputSystemGamePlayManager.h"

#include "engine/core/Engine.h"

// Relays pedal presses and releases to subscribers through Raise, which drops them, without
// queueing, while CanUseInput is false. SetGate changes that flag and the two buttons'
// interactability together. The first manager to wake becomes Instance; a later one destroys only
// its own component.
void InputSystemGamePlayManager::Awake() {
    if (Instance) {
        engine().Destroy(*this);  // a second manager leaves its object to the scene
        return;
    }
    Instance = this;
}

void InputSystemGamePlayManager::Start() {
    for (auto* pedal : {btn_R.Get(), btn_L.Get()})
        if (pedal) pedal->SetInteractable(false);
}

// A destroyed duplicate must not clear the reference to the manager still in use.
void InputSystemGamePlayManager::OnDestroy() {
    if (Instance.Get() == this) Instance.Reset();
}

void InputSystemGamePlayManager::Raise(OnClickPedal& pedal) {
    if (CanUseInput) pedal();
}

void InputSystemGamePlayManager::SetCanUseInput(bool canUse, float delayToChange) {
    if (delayToChange <= 0.0f) {
        SetGate(canUse);
        return;
    }
    Invoke("SetCanUseInput", delayToChange, [this, canUse] { SetGate(canUse); });
}

void InputSystemGamePlayManager::SetGate(bool open) {
    CanUseInput = open;
    for (auto* pedal : {btn_R.Get(), btn_L.Get()})
        if (pedal) pedal->SetInteractable(open);
}
