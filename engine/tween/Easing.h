// Easing curves for tweens: t in [0, 1] of the duration to the eased fraction.
#pragma once

namespace engine {

enum class Ease { Linear, OutQuad, InOutQuad, InOutSine, InBack, OutBack, InOutBack };

/// The eased fraction for t in [0, 1]; back curves overshoot below 0 or above 1 on purpose.
float Evaluate(Ease ease, float t);

}  // namespace engine
