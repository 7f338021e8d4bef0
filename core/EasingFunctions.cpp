// Easing curves for camera moves.
#include "core/EasingFunctions.h"

#include <cmath>
#include <numbers>

namespace KelTools::Math {

float EasingFunctions::EaseInOutSine(float t) {
    // t = 0.25 gives about 0.146; t = 0.5 gives 0.5.
    return -(std::cos(std::numbers::pi_v<float> * t) - 1.0f) / 2.0f;
}

float EasingFunctions::EaseOutQuad(float t) {
    const float remaining = 1.0f - t;
    // t = 0.5 gives 1 - 0.25 = 0.75.
    return 1.0f - remaining * remaining;
}

}  // namespace KelTools::Math
