// Scale factor of a reference-resolution canvas.
#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace engine::ui {

void CanvasScaler::SetReferenceResolution(Vector2 resolution) {
    if (!(resolution.x > 0 && resolution.y > 0))
        throw std::invalid_argument("CanvasScaler: reference resolution must be positive");
    referenceResolution_ = resolution;
    ++settingsVersion_;
}

void CanvasScaler::SetMatchWidthOrHeight(float match) {
    match_ = std::clamp(match, 0.0f, 1.0f);
    ++settingsVersion_;
}

float CanvasScaler::ScaleFactorFor(Vector2 screenSize) const {
    // Blending the two ratios in log space keeps halving and doubling symmetric.
    const float logWidth = std::log2(screenSize.x / referenceResolution_.x);
    const float logHeight = std::log2(screenSize.y / referenceResolution_.y);
    return std::exp2(logWidth + (logHeight - logWidth) * match_);
}

}  // namespace engine::ui
