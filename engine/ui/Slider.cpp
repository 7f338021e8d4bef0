// Slider value rules, its visuals and pointer handling.
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace engine::ui {

// Funnels value changes through Set, which constrains the value, moves the fill and handle, and
// then notifies listeners if the value differs. Pointer input becomes a fraction of the track's
// width and takes the same path through SetNormalizedValue. The visuals are placed by anchors
// alone, as fractions of their parents.
void Slider::SetRange(float min, float max) {
    if (max < min) throw std::invalid_argument("Slider: the maximum is below the minimum");
    min_ = min;
    max_ = max;
    // Setting the current value again brings it inside the new range and redraws even when it is
    // unchanged, since its fraction may have moved.
    Set(value_, true);
}

void Slider::SetWholeNumbers(bool whole) {
    wholeNumbers_ = whole;
    Set(value_, true);
}

void Slider::SetValue(float value) { Set(value, true); }
void Slider::SetValueWithoutNotify(float value) { Set(value, false); }

float Slider::normalizedValue() const {
    // A range of zero length would divide by zero, so it reads as 0.
    return max_ == min_ ? 0.0f : (value_ - min_) / (max_ - min_);
}

void Slider::SetNormalizedValue(float fraction) { SetValue(min_ + (max_ - min_) * fraction); }

float Slider::Constrain(float value) const {
    const float clamped = std::clamp(value, min_, max_);
    return wholeNumbers_ ? std::round(clamped) : clamped;
}

void Slider::Set(float value, bool notify) {
    const float constrained = Constrain(value);
    const bool changed = constrained != value_;
    value_ = constrained;
    UpdateVisuals();
    // Comes last so that a listener sees the new value and visuals; a listener that sets the same
    // value again raises nothing further.
    if (changed && notify) onValueChanged_.Invoke(value_);
}

void Slider::SetFillRect(RectTransform* fill) {
    fill_ = fill;
    UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* handle) {
    handle_ = handle;
    UpdateVisuals();
}

void Slider::UpdateVisuals() {
    const float fraction = normalizedValue();
    // Only the x anchors change. With a range of 0..10 and value 4, the fill spans 0 to 0.4 of its
    // parent's width.
    if (RectTransform* fill = fill_.Get())
        fill->SetAnchors({0, fill->anchorMin().y}, {fraction, fill->anchorMax().y});
    if (RectTransform* handle = handle_.Get())
        handle->SetAnchors({fraction, handle->anchorMin().y}, {fraction, handle->anchorMax().y});
}

void Slider::SetFromPointer(Vector2 screenPoint) {
    RectTransform* track = handle_ ? handle_->parentRect() : fill_ ? fill_->parentRect() : nullptr;
    if (track == nullptr) track = &RequireRect(*this);
    const auto local = track->ScreenPointToLocalPoint(screenPoint);
    const Rect bounds = track->rect();
    if (!local || bounds.width <= 0) return;
    // bounds.x is the left edge relative to the pivot: on a track 200 wide with a centred pivot it
    // is -100, so local x 50 gives 150 / 200 = 0.75.
    SetNormalizedValue(std::clamp((local->x - bounds.x) / bounds.width, 0.0f, 1.0f));
}

void Slider::OnPointerDown(const PointerEventData& event) {
    Selectable::OnPointerDown(event);
    if (IsInteractable()) SetFromPointer(event.position);
}

void Slider::OnDrag(const PointerEventData& event) {
    if (IsInteractable()) SetFromPointer(event.position);
}

void Slider::OnPointerUp(const PointerEventData& event) {
    Selectable::OnPointerUp(event);
    onPointerUp_.Invoke();
}

}  // namespace engine::ui
