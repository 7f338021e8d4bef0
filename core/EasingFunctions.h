// Easing curves for camera moves: progress t in [0, 1] mapped to eased progress.
#pragma once

namespace KelTools::Math {

class EasingFunctions {
public:
    EasingFunctions() = delete;

    /// Slow start and slow end: -(cos(π t) - 1) / 2.
    static float EaseInOutSine(float t);
    /// Fast start, slow end: 1 - (1 - t)².
    static float EaseOutQuad(float t);
};

}  // namespace KelTools::Math
