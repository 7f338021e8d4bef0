// Layout sizes: the interfaces layout takes part through, the queries over them, and
// LayoutElement, which states an element's sizes outright.
#pragma once

#include "engine/core/Component.h"
#include "engine/ui/Rect.h"

namespace engine::ui {

class RectTransform;

/// Something with an opinion on its element's size. Negative values mean "no opinion".
class ILayoutElement {
public:
    virtual ~ILayoutElement() = default;
    /// Called children first before any width is read, then again before heights are read.
    virtual void CalculateLayoutInput(Axis /*axis*/) {}
    /// Sizes in canvas units.
    virtual float minSize(Axis axis) const = 0;
    virtual float preferredSize(Axis axis) const = 0;
    /// Share of the space left after preferred sizes; 0 takes none.
    virtual float flexibleSize(Axis axis) const = 0;
    /// Where several elements of one object disagree, the highest priority speaks.
    virtual int layoutPriority() const { return 0; }
};

/// Sets sizes of rects: widths first (parents before children), then heights.
class ILayoutController {
public:
    virtual ~ILayoutController() = default;
    virtual void SetLayout(Axis axis) = 0;
};
/// A controller of its own rect (fitters); runs before the object's other controllers.
class ILayoutSelfController : public ILayoutController {};
/// A controller of its children's rects.
class ILayoutGroup : public ILayoutController {};

/// An element's effective sizes from all of its layout elements (0 when none has an opinion).
struct LayoutUtility {
    static float MinSize(const RectTransform& rect, Axis axis);
    /// Never below the minimum.
    static float PreferredSize(const RectTransform& rect, Axis axis);
    static float FlexibleSize(const RectTransform& rect, Axis axis);
};

/// Overrides the sizes other components report; -1 leaves a value to them.
class LayoutElement final : public Component, public ILayoutElement {
public:
    struct Sizes {
        float min = -1;
        float preferred = -1;
        float flexible = -1;
    };
    /// Sizes along one axis (canvas units; flexible is a share).
    const Sizes& sizes(Axis axis) const { return axis == Axis::Horizontal ? width_ : height_; }
    void SetSizes(Axis axis, Sizes sizes);

    float minSize(Axis axis) const override { return sizes(axis).min; }
    float preferredSize(Axis axis) const override { return sizes(axis).preferred; }
    float flexibleSize(Axis axis) const override { return sizes(axis).flexible; }
    int layoutPriority() const override { return 1; }

    void OnEnable() override;
    void OnDisable() override;

private:
    void MarkDirty();

    Sizes width_, height_;
};

}  // namespace engine::ui
