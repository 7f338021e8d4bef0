// On-screen pedal presses.
#include "driving/control/PedalButton.h"

#include "driving/control/InputSystemGamePlayManager.h"

// Routes pointer down and up to the member handlers in onPress and onRelease, called on the
// current manager; without either, nothing happens.
void PedalButton::OnPointerDown(const engine::ui::PointerEventData&) { Call(onPress); }
void PedalButton::OnPointerUp(const engine::ui::PointerEventData&) { Call(onRelease); }

void PedalButton::Call(Handler handler) {
    if (auto* pedals = InputSystemGamePlayManager::Instance.Get(); pedals && handler)
        (pedals->*handler)();
}
