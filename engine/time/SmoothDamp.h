// Critically damped smoothing toward a moving target, without a speed limit.
#pragma once

#include <algorithm>

namespace engine {

/// One step of `dt` seconds from `current` toward `target`; `velocity` carries between steps.
inline float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    if (dt <= 0.0f) return current;
    const float omega = 2.0f / std::max(0.0001f, smoothTime);
    const float x = omega * dt;
    const float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * e;
    const float output = target + (change + temp) * e;
    // Never overshoot: the closed form can step past a target it is about to reach.
    if ((target - current > 0.0f) == (output > target)) {
        velocity = 0.0f;
        return target;
    }
    return output;
}

}  // namespace engine
