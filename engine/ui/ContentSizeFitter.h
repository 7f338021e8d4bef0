// ContentSizeFitter: sizes its own rect to the minimum or preferred size of its content.
#pragma once

#include "engine/core/Component.h"
#include "engine/ui/LayoutElement.h"

namespace engine::ui {

class ContentSizeFitter final : public Component, public ILayoutSelfController {
public:
    enum class Fit { Unconstrained, MinSize, PreferredSize };

    /// How the rect's size along an axis follows its layout sizes.
    Fit fit(Axis axis) const { return fit_[static_cast<int>(axis)]; }
    void SetFit(Axis axis, Fit fit);

    void SetLayout(Axis axis) override;
    void OnEnable() override;

private:
    void MarkDirty();

    Fit fit_[2] = {Fit::Unconstrained, Fit::Unconstrained};
};

}  // namespace engine::ui
