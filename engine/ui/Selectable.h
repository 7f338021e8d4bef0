// Selectable: the base of pressable controls; the interactable flag and the state look.
#pragma once

#include "engine/core/Component.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEvents.h"

namespace engine::ui {

/// Tints of the target graphic per state.
struct ColorBlock {
    Color normal = Color::White();
    Color pressed{0.78f, 0.78f, 0.78f, 1.0f};
    /// Still drawn, so a disabled control reads as such rather than vanishing.
    Color disabled{0.78f, 0.78f, 0.78f, 0.5f};
};

class Selectable : public Component, public IPointerDownHandler, public IPointerUpHandler {
public:
    enum class State { Normal, Pressed, Disabled };

    /// The control's own flag; see IsInteractable for the effective one.
    bool interactable() const { return interactable_; }
    void SetInteractable(bool interactable);
    /// False when the flag is off or a canvas group above is not interactable.
    bool IsInteractable() const;
    State state() const;

    /// The graphic that shows the state: the one set, else the first graphic on this object.
    Graphic* targetGraphic() const;
    void SetTargetGraphic(Graphic* graphic);
    const ColorBlock& colors() const { return colors_; }
    void SetColors(const ColorBlock& colors);

    void OnPointerDown(const PointerEventData& event) override;
    void OnPointerUp(const PointerEventData& event) override;

    void Awake() override;
    void OnDisable() override;
    /// Keeps the look current when a canvas group above changes.
    void LateUpdate() override { ApplyLook(); }

protected:
    void ApplyLook();

private:
    bool interactable_ = true;
    bool pressed_ = false;
    ColorBlock colors_;
    Ref<Graphic> target_;
};

}  // namespace engine::ui
