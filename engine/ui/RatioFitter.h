// RatioFitter: keeps a rect at a width-to-height ratio (a picture's, say).
#pragma once

#include "engine/core/Component.h"
#include "engine/ui/LayoutElement.h"

namespace engine::ui {

class RatioFitter final : public Component, public ILayoutSelfController {
public:
    enum class Mode {
        None,                 ///< leaves the rect alone
        WidthControlsHeight,  ///< height = width / ratio
        HeightControlsWidth,  ///< width = height × ratio
        FitInParent,          ///< the largest rect of the ratio inside the parent, centred
        EnvelopeParent,       ///< the smallest rect of the ratio covering the parent, centred
    };

    Mode mode() const { return mode_; }
    void SetMode(Mode mode);
    /// Width divided by height.
    float aspectRatio() const { return ratio_; }
    /// Throws std::invalid_argument unless the ratio is positive and finite.
    void SetAspectRatio(float ratio);

    /// Applies the ratio now.
    void Apply();
    void SetLayout(Axis axis) override;
    /// Follows changes of the rect or the parent without a layout pass.
    void LateUpdate() override { Apply(); }

private:
    Mode mode_ = Mode::None;
    float ratio_ = 1.0f;
};

}  // namespace engine::ui
