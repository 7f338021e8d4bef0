// Button: a Selectable that runs its click listeners when tapped.
#pragma once

#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine::ui {

class Button final : public Selectable, public IPointerClickHandler {
public:
    /// Raised by a tap while interactable; Invoke() runs it from code whatever the state.
    UiEvent<>& onClick() { return onClick_; }

    void OnPointerClick(const PointerEventData& event) override;

private:
    UiEvent<> onClick_{"Button.onClick"};
};

}  // namespace engine::ui
