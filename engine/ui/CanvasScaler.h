// CanvasScaler: scales a canvas so that a layout made for one resolution fits any screen.
#pragma once

#include <cstdint>

#include "engine/core/Component.h"

namespace engine::ui {

class CanvasScaler final : public Component {
public:
    /// The resolution the layout was made for, in pixels; default 1280×720.
    Vector2 referenceResolution() const { return referenceResolution_; }
    /// Throws std::invalid_argument unless both sides are positive.
    void SetReferenceResolution(Vector2 resolution);
    /// 0 matches the width, 1 the height, values between blend in log space.
    float matchWidthOrHeight() const { return match_; }
    /// Clamped to 0..1.
    void SetMatchWidthOrHeight(float match);

    /// Screen pixels per canvas unit for a screen of this size (pixels).
    float ScaleFactorFor(Vector2 screenSize) const;

    /// Changes whenever any scaler's settings do; cached layout compares it.
    static std::uint64_t settingsVersion() { return settingsVersion_; }

private:
    static inline std::uint64_t settingsVersion_ = 0;

    Vector2 referenceResolution_{1280, 720};
    float match_ = 0.0f;
};

}  // namespace engine::ui
