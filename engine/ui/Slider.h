// Slider: a value between a minimum and a maximum, set from code or by dragging along the bar.
#pragma once

#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine::ui {

/// Runs left to right: the fill grows from the left edge of its parent and the handle sits at
/// the value's fraction of its parent's width.
class Slider final : public Selectable, public IDragHandler {
public:
    float minValue() const { return min_; }
    float maxValue() const { return max_; }
    /// Throws std::invalid_argument when max < min; the value is clamped into the new range.
    void SetRange(float min, float max);
    /// Values are rounded to whole numbers.
    bool wholeNumbers() const { return wholeNumbers_; }
    void SetWholeNumbers(bool whole);

    float value() const { return value_; }
    /// Clamps (and rounds) the value; raises onValueChanged when that changes it.
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    /// The value as a fraction of the range, 0..1.
    float normalizedValue() const;
    void SetNormalizedValue(float fraction);

    /// Raised with the new value whenever it changes, from code or by hand.
    UiEvent<float>& onValueChanged() { return onValueChanged_; }
    /// Raised when a finger or the mouse lets go of the slider.
    UiEvent<>& onPointerUp() { return onPointerUp_; }

    /// The bar filled up to the value; may be null.
    void SetFillRect(RectTransform* fill);
    /// The knob; may be null.
    void SetHandleRect(RectTransform* handle);

    void OnPointerDown(const PointerEventData& event) override;
    void OnPointerUp(const PointerEventData& event) override;
    void OnDrag(const PointerEventData& event) override;

private:
    float Constrain(float value) const;
    void Set(float value, bool notify);
    void UpdateVisuals();
    void SetFromPointer(Vector2 screenPoint);

    float min_ = 0;
    float max_ = 1;
    bool wholeNumbers_ = false;
    float value_ = 0;
    Ref<RectTransform> fill_;
    Ref<RectTransform> handle_;
    UiEvent<float> onValueChanged_{"Slider.onValueChanged"};
    UiEvent<> onPointerUp_{"Slider.onPointerUp"};
};

}  // namespace engine::ui
