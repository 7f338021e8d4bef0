// RectTransform: a UI element's rectangle, placed by anchors in its parent's rectangle.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "engine/core/Component.h"
#include "engine/ui/Rect.h"

namespace engine::ui {

/// Lays an element out in its parent's rect: the anchors pick two points of the parent rect
/// (as fractions of its size), the element is the anchor span grown by sizeDelta, and its pivot
/// sits at the pivot fraction of the span plus anchoredPosition. The result is written to the
/// object's Transform local position (the pivot, relative to the parent's pivot), so Transform
/// matrices give screen pixels; scale and z rotation stay the Transform's own. A root canvas's
/// rect covers the screen instead. A local position set directly on the Transform (a tween, a
/// flying icon put at a screen point) is taken over as the new anchoredPosition.
class RectTransform final : public Component {
public:
    /// Anchor fractions of the parent rect (0..1 each axis); default (0.5, 0.5).
    Vector2 anchorMin() const { return anchorMin_; }
    void SetAnchorMin(Vector2 anchor);
    Vector2 anchorMax() const { return anchorMax_; }
    void SetAnchorMax(Vector2 anchor);
    void SetAnchors(Vector2 min, Vector2 max);
    /// The point of the rect that its position names, as fractions of its size; default centre.
    Vector2 pivot() const { return pivot_; }
    void SetPivot(Vector2 pivot);
    /// Offset of the pivot from the anchor reference point, in canvas units.
    Vector2 anchoredPosition() const;
    void SetAnchoredPosition(Vector2 position);
    void SetAnchoredPositionX(float x);
    void SetAnchoredPositionY(float y);
    /// Size minus the anchor span, in canvas units (the size itself when both anchors meet).
    Vector2 sizeDelta() const { return sizeDelta_; }
    void SetSizeDelta(Vector2 delta);
    /// Gives the rect this size (canvas units) along one axis with the anchors as they are.
    void SetSizeWithCurrentAnchors(Axis axis, float size);

    /// The rect in its own space: origin at the pivot, canvas units. Remembered until its
    /// anchors, pivot or size, a rect above it, the tree's shape, the screen or a scaler change.
    Rect rect() const;
    /// Bottom-left, top-left, top-right, bottom-right, in screen pixels.
    std::array<Vector2, 4> GetWorldCorners();
    /// A screen point (pixels) in this rect's own space; empty when the element is scaled to
    /// nothing.
    std::optional<Vector2> ScreenPointToLocalPoint(Vector2 screenPoint);
    /// A point of this rect's own space in screen pixels.
    Vector2 LocalPointToScreenPoint(Vector2 localPoint);
    /// True when the screen point (pixels) falls inside the rect.
    bool ContainsScreenPoint(Vector2 screenPoint);

    /// The parent's RectTransform, or null for a root.
    RectTransform* parentRect() const;
    /// Writes the layout into the Transform; the parent must be written already.
    void ApplyToTransform();
    /// Writes this rect and every rect above it, top first, so its matrices are current.
    void ApplyChainToTransform();
    /// Grows whenever any rect's anchors, pivot or size change: together with the tree's shape,
    /// the screen and the scalers it tells when what the layout writes may differ.
    static std::uint64_t changeVersion() { return changeVersion_; }

private:
    const class Canvas* drivingCanvas() const;
    Rect parentRectOrEmpty() const;
    Vector2 anchorReference(const Rect& parent) const;
    void MarkLayout();
    Rect ComputeRect() const;
    /// What a remembered rect was computed under, besides this rect's own values.
    struct RectStamp {
        std::uint64_t structure = 0;
        std::uint64_t screen = 0;
        std::uint64_t scaler = 0;
        bool operator==(const RectStamp&) const = default;
    };
    RectStamp CurrentStamp() const;
    /// This rect's own values changed: it and the rects below it are recomputed on next use.
    void RectChanged();

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 anchoredPosition_{};
    Vector2 sizeDelta_{100, 100};
    Vector2 writtenPosition_{};  // what ApplyToTransform last wrote, to spot outside writes
    Vector2 lastReference_{};
    mutable Rect rect_{};
    mutable RectStamp stamp_{};
    mutable bool rectStale_ = true;  // when set, set on every rect below too
    static inline std::uint64_t changeVersion_ = 0;
};

/// The element's RectTransform; throws std::logic_error naming the object when it has none.
RectTransform& RequireRect(const Component& component);

}  // namespace engine::ui
