// Anchor layout of a RectTransform and conversions between screen and local points.
#include "engine/ui/RectTransform.h"

#include <stdexcept>

#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/Screen.h"

namespace engine::ui {
namespace {
// Turns anchors, pivot, size delta and anchored position into a cached local rect and a transform
// position. Setters that affect the rect mark it and its descendants stale, update this transform
// and queue layout; descendants' transforms are not moved at that point. The corner and point
// conversions therefore reapply the chain of parent rects before using the world matrix. A root
// canvas is the exception: its size and placement come from the canvas and screen.
Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
Vector2 Flat(Vector3 v) { return {v.x, v.y}; }
}  // namespace

void RectTransform::SetAnchorMin(Vector2 anchor) { SetAnchors(anchor, anchorMax_); }
void RectTransform::SetAnchorMax(Vector2 anchor) { SetAnchors(anchorMin_, anchor); }

void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    // Returning early on equal values keeps callers that set the same anchors each frame from
    // queuing layout again.
    if (min == anchorMin_ && max == anchorMax_) return;
    anchorMin_ = min;
    anchorMax_ = max;
    RectChanged();
    ApplyToTransform();
    MarkLayout();
}

void RectTransform::SetPivot(Vector2 pivot) {
    if (pivot == pivot_) return;
    pivot_ = pivot;
    RectChanged();
    ApplyToTransform();
    MarkLayout();
}

Vector2 RectTransform::anchoredPosition() const {
    const Vector2 local = Flat(transform().localPosition());
    // If the transform still holds what was last written, the stored value stands. Otherwise other
    // code moved it, and the offset is recovered: local (130, 50) with reference (100, 50) gives
    // (30, 0).
    return local == writtenPosition_ ? anchoredPosition_ : local - lastReference_;
}

// Moving does not alter the rect's size or local bounds, so nothing is marked stale and no layout
// is queued.
void RectTransform::SetAnchoredPosition(Vector2 position) {
    anchoredPosition_ = position;
    writtenPosition_ = Flat(transform().localPosition());  // the new value wins over outside writes
    ApplyToTransform();
}

void RectTransform::SetAnchoredPositionX(float x) {
    SetAnchoredPosition({x, anchoredPosition().y});
}
void RectTransform::SetAnchoredPositionY(float y) {
    SetAnchoredPosition({anchoredPosition().x, y});
}

void RectTransform::SetSizeDelta(Vector2 delta) {
    if (delta == sizeDelta_) return;
    sizeDelta_ = delta;
    RectChanged();
    ApplyToTransform();
    MarkLayout();
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    Vector2 delta = sizeDelta_;
    const float span = Along(anchorMax_, axis) - Along(anchorMin_, axis);
    // Solves ComputeRect's formula for the delta: for size 300 in a parent of 400 with anchors
    // 0.25 to 0.75, it is 300 - 200 = 100.
    Along(delta, axis) = size - Along(parentRectOrEmpty().size(), axis) * span;
    SetSizeDelta(delta);
}

const Canvas* RectTransform::drivingCanvas() const {
    const auto* canvas = GetComponent<Canvas>();
    return canvas && canvas->isRootCanvas() ? canvas : nullptr;
}

RectTransform* RectTransform::parentRect() const {
    const Transform* parent = transform().parent();
    return parent ? parent->gameObject().GetComponent<RectTransform>() : nullptr;
}

Rect RectTransform::parentRectOrEmpty() const {
    const RectTransform* parent = parentRect();
    // Without a parent rect the anchors contribute nothing, so the size is simply the size delta.
    return parent ? parent->rect() : Rect{};
}

Rect RectTransform::rect() const {
    const RectStamp now = CurrentStamp();
    // Two checks cover different causes: the flag is set by changes to this rect or those above
    // it, the stamp catches global changes that no setter here reports.
    if (rectStale_ || stamp_ != now) {
        rect_ = ComputeRect();
        stamp_ = now;
        rectStale_ = false;
    }
    return rect_;
}

RectTransform::RectStamp RectTransform::CurrentStamp() const {
    return {engine().structureVersion(), Screen::sizeVersion(), CanvasScaler::settingsVersion()};
}

void RectTransform::RectChanged() {
    // Counted before the early return, so a further change to an already stale rect still shows
    // up.
    ++changeVersion_;
    // A stale rect has stale rects below it already (a fresh one has fresh rects above).
    if (rectStale_) return;
    rectStale_ = true;
    // Children without a RectTransform end the walk, matching parentRect, which looks only at the
    // direct parent.
    for (Transform* child : transform().children())
        if (auto* childRect = child->gameObject().GetComponent<RectTransform>()) childRect->RectChanged();
}

Rect RectTransform::ComputeRect() const {
    Vector2 size;
    if (const Canvas* canvas = drivingCanvas()) {
        size = canvas->size();
    } else {
        // A 400 by 200 parent, full stretch and a delta of (-20, -20) give 380 by 180.
        size = Scale(parentRectOrEmpty().size(), anchorMax_ - anchorMin_) + sizeDelta_;
    }
    // The pivot is the local origin: at 0.5, a 380 by 180 rect starts at (-190, -90).
    return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

Vector2 RectTransform::anchorReference(const Rect& parent) const {
    const Vector2 minPoint = parent.min() + Scale(parent.size(), anchorMin_);
    const Vector2 maxPoint = parent.min() + Scale(parent.size(), anchorMax_);
    // With coinciding anchors this is the anchor point whatever the pivot; with stretched ones it
    // is the pivot's place between them.
    return minPoint + Scale(maxPoint - minPoint, pivot_);
}

void RectTransform::ApplyToTransform() {
    Transform& t = transform();
    if (const Canvas* canvas = drivingCanvas()) {
        const float scale = canvas->scaleFactor();
        const Vector2 pivotOnScreen = Scale(Screen::size(), pivot_);
        t.SetLocalScale({scale, scale, 1.0f});
        t.SetLocalRotation(0.0f);
        t.SetPosition({pivotOnScreen.x, pivotOnScreen.y, t.position().z});
        // Read back after SetPosition, because the local position can differ from the one set.
        writtenPosition_ = Flat(t.localPosition());
        return;
    }
    // Must run before lastReference_ changes: an outside move is measured against the old
    // reference, then carried over to the new one.
    anchoredPosition_ = anchoredPosition();
    lastReference_ = anchorReference(parentRectOrEmpty());
    const Vector2 local = lastReference_ + anchoredPosition_;
    t.SetLocalPosition({local.x, local.y, t.localPosition().z});
    writtenPosition_ = local;
}

void RectTransform::ApplyChainToTransform() {
    // Parents go first, since a child's reference and world matrix build on theirs.
    if (RectTransform* parent = parentRect()) parent->ApplyChainToTransform();
    ApplyToTransform();
}

std::array<Vector2, 4> RectTransform::GetWorldCorners() {
    ApplyChainToTransform();
    const Matrix2D m = transform().LocalToWorld();
    const Rect r = rect();
    auto world = [&](float x, float y) { return Flat(m.Apply({x, y, 0})); };
    return {world(r.x, r.y), world(r.x, r.yMax()), world(r.xMax(), r.yMax()), world(r.xMax(), r.y)};
}

std::optional<Vector2> RectTransform::ScreenPointToLocalPoint(Vector2 screenPoint) {
    ApplyChainToTransform();
    const Matrix2D m = transform().LocalToWorld();
    // A zero scale on an axis flattens the matrix and leaves no inverse, so there is no local
    // point to return.
    if (m.Determinant() == 0.0f) return std::nullopt;
    return Flat(m.Inverse().Apply({screenPoint.x, screenPoint.y, 0}));
}

Vector2 RectTransform::LocalPointToScreenPoint(Vector2 localPoint) {
    ApplyChainToTransform();
    return Flat(transform().LocalToWorld().Apply({localPoint.x, localPoint.y, 0}));
}

bool RectTransform::ContainsScreenPoint(Vector2 screenPoint) {
    const auto local = ScreenPointToLocalPoint(screenPoint);
    // A point that cannot be converted counts as outside.
    return local && rect().Contains(*local);
}

void RectTransform::MarkLayout() { LayoutRebuilder::MarkLayoutForRebuild(*this); }

RectTransform& RequireRect(const Component& component) {
    if (auto* rect = component.GetComponent<RectTransform>()) return *rect;
    throw std::logic_error(component.TypeName() + " on '" + component.gameObject().name() +
                           "' needs a RectTransform");
}

}  // namespace engine::ui
