// On-screen pedal presses.
#include "driving/PedalButton.h"

#include "driving/InputSystemGamePlayManager.h"

// Forwards pointer events to the pedal input manager through stored member-function pointers;
// without a manager or handler, nothing is called.
void PedalButton::OnPointerDown(const engine::ui::PointerEventData&) { Call(onPress); }
void PedalButton::OnPointerUp(const engine::ui::PointerEventData&) { Call(onRelease); }

void PedalButton::Call(Handler handler) {
    if (auto* pedals = InputSystemGamePlayManager::Instance.Get(); pedals && handler) (pedals->*handler)();
}
