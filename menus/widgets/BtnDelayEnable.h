// Keeps a button from being pressed for a moment each time it shows, so a tap meant for the
// screen before does not land on it.
#pragma once

#include "engine/core/Component.h"
#include "engine/ui/Button.h"

class BtnDelayEnable : public engine::Component {
public:
    float delay = 1;  ///< game seconds

    void Awake() override;
    void OnEnable() override;

private:
    engine::Routine EnableAfterDelay();

    engine::Ref<engine::ui::Button> button;
    engine::RoutineHandle _pending;
};
