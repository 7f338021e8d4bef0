// The form every dial of the HUD shares: a needle turned between its empty and full angles.
#pragma once

#include "engine/core/Component.h"
#include "engine/ui/RectTransform.h"

class NeedleGauge : public engine::Component {
public:
    /// Needle angle at empty, degrees (counter-clockwise positive).
    float _minAngel = 0.0f;
    /// Needle angle at full scale, degrees.
    float _maxAngel = 0.0f;
    engine::Ref<engine::ui::RectTransform> _needle;

    /// The needle's angle now, degrees.
    float NeedleAngle() const;

protected:
    /// Turns the needle to `ratio` of the scale (0 empty, 1 full); values outside are not bounded.
    void SetNeedle(float ratio);
};
