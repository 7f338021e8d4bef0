// Row and column layout: size gathering and child placement.
#include "engine/ui/LayoutGroup.h"

#include <algorithm>

#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

// Lines up child rects along a main axis and fits each one separately on the cross axis. For each
// axis, CalculateLayoutInput first sums up what the children ask for into totals_, then SetLayout
// hands out the group's actual size and PlaceChild writes the result to the child. The main-axis
// pass reads totals_, so it relies on the gathering step having run for that axis. Setters and
// LateUpdate only queue a rebuild; they move nothing themselves.
void LayoutGroup::SetPadding(Padding padding) {
    padding_ = padding;
    MarkDirty();
}
void LayoutGroup::SetSpacing(float spacing) {
    spacing_ = spacing;
    MarkDirty();
}
void LayoutGroup::SetChildAlignment(Alignment alignment) {
    alignment_ = alignment;
    MarkDirty();
}
void LayoutGroup::SetControlChildSize(Axis axis, bool control) {
    controlSize_[Index(axis)] = control;
    MarkDirty();
}
void LayoutGroup::SetChildForceExpand(Axis axis, bool expand) {
    forceExpand_[Index(axis)] = expand;
    MarkDirty();
}

void LayoutGroup::OnEnable() { MarkDirty(); }
void LayoutGroup::OnDisable() { MarkDirty(); }

void LayoutGroup::LateUpdate() {
    std::vector<const Transform*> children;
    for (RectTransform* child : LaidOutChildren()) children.push_back(&child->transform());
    const Vector2 size = RequireRect(*this).rect().size();
    // The comparison is order-sensitive and the list holds only active children, so reordering or
    // switching a child counts as a change. The stored pointers are compared, not dereferenced, so
    // they may outlive their objects.
    if (children == lastChildren_ && size == lastSize_) return;
    lastChildren_ = std::move(children);
    lastSize_ = size;
    MarkDirty();
}

void LayoutGroup::MarkDirty() {
    if (auto* rect = GetComponent<RectTransform>()) LayoutRebuilder::MarkLayoutForRebuild(*rect);
}

std::vector<RectTransform*> LayoutGroup::LaidOutChildren() const {
    std::vector<RectTransform*> children;
    for (Transform* child : transform().children()) {
        if (!child->gameObject().activeSelf()) continue;
        if (auto* rect = child->gameObject().GetComponent<RectTransform>())
            children.push_back(rect);
    }
    return children;
}

LayoutGroup::Sizes LayoutGroup::ChildSizes(const RectTransform& child, Axis axis) const {
    Sizes sizes;
    if (controlsChildSize(axis)) {
        sizes = {LayoutUtility::MinSize(child, axis), LayoutUtility::PreferredSize(child, axis),
                 LayoutUtility::FlexibleSize(child, axis)};
    } else {
        // The size delta equals the child's real size once PlaceChild has collapsed its anchors on
        // this axis.
        const float fixed = Along(child.sizeDelta(), axis);
        sizes = {fixed, fixed, 0};
    }
    // This raises the share to at least 1 but keeps larger ones: a child with 3 still gets three
    // times the extra space of a child with 0.
    if (forcesChildExpand(axis)) sizes.flexible = std::max(sizes.flexible, 1.0f);
    return sizes;
}

float LayoutGroup::PaddingAlong(Axis axis) const {
    return axis == Axis::Horizontal ? padding_.left + padding_.right
                                    : padding_.top + padding_.bottom;
}

float LayoutGroup::StartPadding(Axis axis) const {
    return axis == Axis::Horizontal ? padding_.left : padding_.top;
}

float LayoutGroup::StartOffset(Axis axis, float requiredWithoutPadding) const {
    const float available = Along(RequireRect(*this).rect().size(), axis);
    // With 200 available, 100 required and padding of 10 on both sides, the surplus is 80; centred
    // content then starts at 10 + 40 = 50.
    const float surplus = available - (requiredWithoutPadding + PaddingAlong(axis));
    return StartPadding(axis) + surplus * AlignmentOnAxis(alignment_, axis);
}

// Reads the children's own layout sizes, so their inputs must be calculated first. For children of
// 30 and 40, spacing 5 and total padding 10, the main axis needs 85 and the cross axis 50.
void LayoutGroup::CalculateLayoutInput(Axis axis) {
    const bool alongMain = axis == mainAxis_;
    const float pad = PaddingAlong(axis);
    Sizes total{pad, pad, 0};
    const auto children = LaidOutChildren();
    for (const RectTransform* child : children) {
        const Sizes s = ChildSizes(*child, axis);
        if (alongMain) {
            total.min += s.min + spacing_;
            total.preferred += s.preferred + spacing_;
            total.flexible += s.flexible;
        } else {
            total.min = std::max(total.min, s.min + pad);
            total.preferred = std::max(total.preferred, s.preferred + pad);
            total.flexible = std::max(total.flexible, s.flexible);
        }
    }
    // The loop adds a gap after each child, one more than there are between them. An empty group
    // added none and keeps just its padding.
    if (alongMain && !children.empty()) {
        total.min -= spacing_;
        total.preferred -= spacing_;
    }
    // Keeps preferred at or above min, so the difference SetMainAxis divides by is not negative.
    total.preferred = std::max(total.min, total.preferred);
    totals_[Index(axis)] = total;
}

void LayoutGroup::SetLayout(Axis axis) {
    if (axis == mainAxis_)
        SetMainAxis(axis);
    else
        SetCrossAxis(axis);
}

// Children are anchored at the group's top-left corner; positions run right and down from it.
void LayoutGroup::PlaceChild(RectTransform& child, Axis axis, float position, float size,
                             bool setSize) const {
    // Both anchors collapse to the left edge (0) or top edge (1, as y runs up) on this axis, while
    // the other axis keeps its anchors. This comes before sizing because the size delta is the
    // size only when the anchors coincide.
    Vector2 anchor = axis == Axis::Horizontal ? Vector2{0, child.anchorMin().y}
                                              : Vector2{child.anchorMin().x, 1};
    Vector2 anchorMax = child.anchorMax();
    Along(anchorMax, axis) = Along(anchor, axis);
    child.SetAnchors(anchor, anchorMax);
    if (setSize) {
        Vector2 delta = child.sizeDelta();
        Along(delta, axis) = size;
        child.SetSizeDelta(delta);
    }
    const float extent = Along(child.sizeDelta(), axis);
    const float pivot = Along(child.pivot(), axis);
    Vector2 anchored = child.anchoredPosition();
    // The anchored position locates the pivot, not the edge. Position 10, extent 40 and pivot 0.5
    // give 30 horizontally and -30 vertically, which puts the top edge at -10.
    Along(anchored, axis) =
        axis == Axis::Horizontal ? position + extent * pivot : -position - extent * (1 - pivot);
    child.SetAnchoredPosition(anchored);
}

void LayoutGroup::SetCrossAxis(Axis axis) {
    const float size = Along(RequireRect(*this).rect().size(), axis);
    const float inner = size - PaddingAlong(axis);
    const float alignment = AlignmentOnAxis(alignment_, axis);
    for (RectTransform* child : LaidOutChildren()) {
        const Sizes s = ChildSizes(*child, axis);
        // With 180 inside the padding, a child of minimum 50 and preferred 100 gets 100, or the
        // full 180 if it is flexible.
        const float space = std::clamp(inner, s.min, s.flexible > 0 ? size : s.preferred);
        const float start = StartOffset(axis, space);
        if (controlsChildSize(axis)) {
            PlaceChild(*child, axis, start, space, true);
        } else {
            // A child that keeps its own size is aligned within its cell: 60 wide in a cell of
            // 180, centred, it moves in by 60.
            const float offsetInCell = (space - Along(child->sizeDelta(), axis)) * alignment;
            PlaceChild(*child, axis, start + offsetInCell, 0, false);
        }
    }
}

void LayoutGroup::SetMainAxis(Axis axis) {
    const Sizes& total = totals_[Index(axis)];
    const float size = Along(RequireRect(*this).rect().size(), axis);
    const float alignment = AlignmentOnAxis(alignment_, axis);
    float position = StartPadding(axis);
    float perFlexible = 0;
    const float surplus = size - total.preferred;
    if (surplus > 0) {
        // Without flexible children the surplus shifts the whole row by alignment. Otherwise it is
        // shared out: 100 spare over a flexible total of 4 gives 25 per unit, and the row starts
        // at the padding.
        if (total.flexible == 0)
            position = StartOffset(axis, total.preferred - PaddingAlong(axis));
        else
            perFlexible = surplus / total.flexible;
    }
    // Between the minimum and preferred totals every child grows by the same fraction.
    float minToPreferred = 0;
    // The test avoids dividing by zero. With totals of 100 and 200 and a size of 150 the fraction
    // is 0.5, so a child of 20 to 60 gets 40. Below the minimum total, children stay at their
    // minimum and run past the end.
    if (total.min != total.preferred)
        minToPreferred = std::clamp((size - total.min) / (total.preferred - total.min), 0.0f, 1.0f);
    for (RectTransform* child : LaidOutChildren()) {
        const Sizes s = ChildSizes(*child, axis);
        const float childSize =
            s.min + (s.preferred - s.min) * minToPreferred + s.flexible * perFlexible;
        if (controlsChildSize(axis)) {
            PlaceChild(*child, axis, position, childSize, true);
        } else {
            const float offsetInCell = (childSize - Along(child->sizeDelta(), axis)) * alignment;
            PlaceChild(*child, axis, position + offsetInCell, 0, false);
        }
        // Advances by the cell rather than the child's own size, so children that keep their size
        // still occupy their share.
        position += childSize + spacing_;
    }
}

}  // namespace engine::ui
