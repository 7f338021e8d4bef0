// The delayed enabling.
#include "menus/widgets/BtnDelayEnable.h"

// Locks the button at every enable and unlocks it from a coroutine once the delay has passed.
void BtnDelayEnable::Awake() { button = GetComponent<engine::ui::Button>(); }

void BtnDelayEnable::OnEnable() {
    // A wait left over from an earlier enable would otherwise unlock the button before the new
    // delay has run.
    StopCoroutine(_pending);
    if (!button) return;
    button->SetInteractable(false);  // drawn, but not pressable
    _pending = StartCoroutine(EnableAfterDelay());
}

engine::Routine BtnDelayEnable::EnableAfterDelay() {
    co_await engine::Seconds{delay};
    if (button) button->SetInteractable(true);
}
