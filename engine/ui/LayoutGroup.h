// Horizontal and vertical layout groups: children in a row or a column, with padding, spacing,
// alignment and optional control of the children's sizes.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/LayoutElement.h"

namespace engine::ui {

class RectTransform;

/// Space kept free inside the group's edges, canvas units.
struct Padding {
    float left = 0;
    float right = 0;
    float top = 0;
    float bottom = 0;
};

/// Children are placed from the top-left along the main axis in sibling order. With child size
/// control the group sets their sizes from their layout sizes; with force expand each child takes
/// an equal share of the space left over.
class LayoutGroup : public Component, public ILayoutElement, public ILayoutGroup {
public:
    const Padding& padding() const { return padding_; }
    void SetPadding(Padding padding);
    /// Gap between neighbours along the main axis, canvas units.
    float spacing() const { return spacing_; }
    void SetSpacing(float spacing);
    /// Where the children sit when they leave space over.
    Alignment childAlignment() const { return alignment_; }
    void SetChildAlignment(Alignment alignment);
    /// Whether the group sets the children's size along an axis.
    bool controlsChildSize(Axis axis) const { return controlSize_[Index(axis)]; }
    void SetControlChildSize(Axis axis, bool control);
    /// Whether children share the space left over along an axis.
    bool forcesChildExpand(Axis axis) const { return forceExpand_[Index(axis)]; }
    void SetChildForceExpand(Axis axis, bool expand);

    void CalculateLayoutInput(Axis axis) override;
    float minSize(Axis axis) const override { return totals_[Index(axis)].min; }
    float preferredSize(Axis axis) const override { return totals_[Index(axis)].preferred; }
    float flexibleSize(Axis axis) const override { return totals_[Index(axis)].flexible; }
    void SetLayout(Axis axis) override;

    void OnEnable() override;
    void OnDisable() override;
    /// Children added, removed, reordered or switched, or the group resized: lay out again.
    void LateUpdate() override;

protected:
    explicit LayoutGroup(Axis mainAxis) : mainAxis_(mainAxis) {}

private:
    struct Sizes {
        float min = 0, preferred = 0, flexible = 0;
    };
    static int Index(Axis axis) { return static_cast<int>(axis); }
    std::vector<RectTransform*> LaidOutChildren() const;
    Sizes ChildSizes(const RectTransform& child, Axis axis) const;
    float PaddingAlong(Axis axis) const;
    float StartPadding(Axis axis) const;
    float StartOffset(Axis axis, float requiredWithoutPadding) const;
    void PlaceChild(RectTransform& child, Axis axis, float position, float size,
                    bool setSize) const;
    void SetCrossAxis(Axis axis);
    void SetMainAxis(Axis axis);
    void MarkDirty();

    Axis mainAxis_;
    Padding padding_;
    float spacing_ = 0;
    Alignment alignment_ = Alignment::UpperLeft;
    bool controlSize_[2] = {false, false};
    bool forceExpand_[2] = {true, true};
    Sizes totals_[2];
    std::vector<const Transform*> lastChildren_;
    Vector2 lastSize_{};
};

class HorizontalLayoutGroup final : public LayoutGroup {
public:
    HorizontalLayoutGroup() : LayoutGroup(Axis::Horizontal) {}
};

class VerticalLayoutGroup final : public LayoutGroup {
public:
    VerticalLayoutGroup() : LayoutGroup(Axis::Vertical) {}
};

}  // namespace engine::ui
