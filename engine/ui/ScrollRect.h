// ScrollRect: content larger than its viewport, moved by dragging or by a normalised position.
#pragma once

#include "engine/core/Component.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

/// The content is a child of the viewport (by default this object's rect). Dragging moves the
/// content with the pointer, held inside the viewport's edges; nothing glides on after release.
class ScrollRect final : public Component, public IBeginDragHandler, public IDragHandler {
public:
    RectTransform* content() const { return content_.Get(); }
    void SetContent(RectTransform* content) { content_ = content; }
    /// The visible window; null means this object's own rect.
    RectTransform& viewport() const;
    void SetViewport(RectTransform* viewport) { viewport_ = viewport; }
    /// Whether dragging moves the content along an axis (both by default).
    bool scrolls(Axis axis) const { return scrolls_[static_cast<int>(axis)]; }
    void SetScrolls(Axis axis, bool scrolls) { scrolls_[static_cast<int>(axis)] = scrolls; }

    /// How far the content is scrolled along an axis: 0 shows its left or bottom edge, 1 its right
    /// or top edge; 0 too when the content fits the viewport.
    float normalizedPosition(Axis axis) const;
    /// Throws std::logic_error without content.
    void SetNormalizedPosition(Axis axis, float position);

    void OnBeginDrag(const PointerEventData& event) override;
    void OnDrag(const PointerEventData& event) override;

private:
    struct Span {
        float contentMin, hidden;  // viewport units
        float viewMin;
    };
    Span SpanAlong(Axis axis) const;
    std::optional<Vector2> PointerInViewport(Vector2 screenPoint) const;

    Ref<RectTransform> content_;
    Ref<RectTransform> viewport_;
    bool scrolls_[2] = {true, true};
    Vector2 dragStartPointer_{};
    Vector2 dragStartContent_{};
};

}  // namespace engine::ui
