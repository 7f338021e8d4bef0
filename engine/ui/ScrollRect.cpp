// Scroll positions from content and viewport bounds, and scrolling by drag.
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <stdexcept>

namespace engine::ui {

// Measures the content against the viewport in the viewport's own space, and turns the result into
// a 0..1 position per axis or a shift of the content's anchored position. OnBeginDrag records the
// pointer and content positions that OnDrag measures from. OnDrag first places the content freely,
// then brings it back to an edge through SetNormalizedPosition.
RectTransform& ScrollRect::viewport() const { return viewport_ ? *viewport_ : RequireRect(*this); }

ScrollRect::Span ScrollRect::SpanAlong(Axis axis) const {
    RectTransform& view = viewport();
    const auto corners = content_->GetWorldCorners();
    const Vector2 min = view.ScreenPointToLocalPoint(corners[0]).value_or(Vector2{});
    const Vector2 max = view.ScreenPointToLocalPoint(corners[2]).value_or(Vector2{});
    const Rect viewRect = view.rect();
    // hidden is content size minus view size: content 300 wide in a view of 100 gives 200, and
    // zero or less means it fits.
    return {Along(min, axis), Along(max - min, axis) - Along(viewRect.size(), axis),
            Along(viewRect.min(), axis)};
}

float ScrollRect::normalizedPosition(Axis axis) const {
    if (!content_) return 0;
    const Span span = SpanAlong(axis);
    return span.hidden > 0 ? (span.viewMin - span.contentMin) / span.hidden : 0.0f;
}

void ScrollRect::SetNormalizedPosition(Axis axis, float position) {
    if (!content_)
        throw std::logic_error("ScrollRect '" + gameObject().name() + "' has no content");
    const Span span = SpanAlong(axis);
    // Position 0.25 with 200 hidden puts the content's low edge 50 below the view's; content that
    // fits is aligned to the view's low edge whatever the position.
    const float wantedMin = span.viewMin - position * std::max(0.0f, span.hidden);
    Vector2 anchored = content_->anchoredPosition();
    Along(anchored, axis) += wantedMin - span.contentMin;
    content_->SetAnchoredPosition(anchored);
}

std::optional<Vector2> ScrollRect::PointerInViewport(Vector2 screenPoint) const {
    return viewport().ScreenPointToLocalPoint(screenPoint);
}

void ScrollRect::OnBeginDrag(const PointerEventData& event) {
    if (!content_) return;
    // From where the pointer went down, so the content stays under the finger past the threshold.
    dragStartPointer_ = PointerInViewport(event.pressPosition).value_or(Vector2{});
    dragStartContent_ = content_->anchoredPosition();
}

void ScrollRect::OnDrag(const PointerEventData& event) {
    if (!content_) return;
    const auto pointer = PointerInViewport(event.position);
    if (!pointer) return;
    const Vector2 moved = *pointer - dragStartPointer_;
    Vector2 anchored = content_->anchoredPosition();
    // Uses the drag's start plus the total movement, so an earlier clamp leaves no offset once the
    // pointer comes back.
    for (Axis axis : {Axis::Horizontal, Axis::Vertical})
        if (scrolls(axis)) Along(anchored, axis) = Along(dragStartContent_ + moved, axis);
    content_->SetAnchoredPosition(anchored);
    for (Axis axis : {Axis::Horizontal, Axis::Vertical}) {
        if (!scrolls(axis)) continue;
        const float n = normalizedPosition(axis);
        // normalizedPosition reads 0 for content that fits, so the range test below would miss it
        // when displaced; it is realigned here instead.
        if (SpanAlong(axis).hidden <= 0)
            SetNormalizedPosition(axis, 0);
        else if (n < 0 || n > 1)
            SetNormalizedPosition(axis, std::clamp(n, 0.0f, 1.0f));
    }
}

}  // namespace engine::ui
