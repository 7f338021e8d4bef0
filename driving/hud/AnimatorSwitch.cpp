// Boolean animator parameters.
#include "driving/hud/AnimatorSwitch.h"

#include <stdexcept>

// Rejects a foreign name before changing anything, then stores the value and fires its trigger,
// even when the value is unchanged.
void AnimatorSwitch::SetBool(std::string_view name, bool value) {
    if (name != parameter)
        throw std::invalid_argument("unknown animator parameter '" + std::string(name) + "'");
    _value = value;
    if (animator) animator->SetTrigger(value ? onTrigger : offTrigger);
}
