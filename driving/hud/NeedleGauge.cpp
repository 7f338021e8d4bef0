// Needle dials.
#include "driving/hud/NeedleGauge.h"

#include "engine/core/Transform.h"

float NeedleGauge::NeedleAngle() const {
    return _needle ? _needle->transform().localRotation() : _minAngel;
}

void NeedleGauge::SetNeedle(float ratio) {
    if (_needle) _needle->transform().SetLocalRotation(_minAngel + (_maxAngel - _minAngel) * ratio);
}
