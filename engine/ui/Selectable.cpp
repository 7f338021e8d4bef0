// Interactable state through canvas groups, and the tint of each state.
#include "engine/ui/Selectable.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ComponentQuery.h"

namespace engine::ui {

// Derives a control's state from its own flag, the canvas groups on it and its ancestors, and
// whether it is pressed, then tints the target graphic to match. The state is not stored: the
// setters and the pointer and lifecycle handlers end in ApplyLook, which works it out afresh.
void Selectable::SetInteractable(bool interactable) {
    interactable_ = interactable;
    ApplyLook();
}

bool Selectable::IsInteractable() const {
    if (!interactable_) return false;
    // Starts at this object, so a group on the control itself counts too; one refusing group
    // anywhere up the chain is enough.
    for (const Transform* t = &transform(); t; t = t->parent()) {
        bool groupsAllow = true;
        ForEachActive<CanvasGroup>(t->gameObject(), [&](const CanvasGroup& g) {
            groupsAllow = groupsAllow && g.interactable();
        });
        if (!groupsAllow) return false;
    }
    return true;
}

Selectable::State Selectable::state() const {
    // Disabled wins over a held press, but pressed_ stays set, so allowing interaction again
    // before release shows Pressed.
    if (!IsInteractable()) return State::Disabled;
    return pressed_ ? State::Pressed : State::Normal;
}

void Selectable::SetTargetGraphic(Graphic* graphic) {
    // Must run before target_ is replaced, or the old graphic would keep the last state's tint.
    if (Graphic* old = targetGraphic()) old->SetTint(Color::White());
    target_ = graphic;
    ApplyLook();
}

void Selectable::SetColors(const ColorBlock& colors) {
    colors_ = colors;
    ApplyLook();
}

void Selectable::OnPointerDown(const PointerEventData&) {
    pressed_ = IsInteractable();
    ApplyLook();
}

void Selectable::OnPointerUp(const PointerEventData&) {
    pressed_ = false;
    ApplyLook();
}

void Selectable::Awake() { ApplyLook(); }

Graphic* Selectable::targetGraphic() const {
    return target_ ? target_.Get() : GetComponent<Graphic>();
}

void Selectable::OnDisable() {
    pressed_ = false;
    ApplyLook();
}

void Selectable::ApplyLook() {
    Graphic* target = targetGraphic();
    if (target == nullptr) return;
    switch (state()) {
        case State::Normal:
            target->SetTint(colors_.normal);
            break;
        case State::Pressed:
            target->SetTint(colors_.pressed);
            break;
        case State::Disabled:
            target->SetTint(colors_.disabled);
            break;
    }
}

}  // namespace engine::ui
