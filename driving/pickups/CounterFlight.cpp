// Coin and gem flights.
#include "driving/pickups/CounterFlight.h"

#include <algorithm>
#include <cmath>

#include "core/KelMath.h"

namespace {

using engine::Vector3;

/// A small swell as the pickup lifts off, then a shrink into the counter.
const engine::render::Curve& ScaleCurve() {
    static const engine::render::Curve curve{{0.0f, 0.0f}, {0.25f, -0.35f}, {1.0f, 1.0f}};
    return curve;
}

/// Fully visible for most of the way, fading just before it reaches the counter.
const engine::render::Curve& FadeCurve() {
    static const engine::render::Curve curve{{0.0f, 0.0f}, {0.8f, 0.0f}, {1.0f, 0.7f}};
    return curve;
}

}  // namespace

CounterFlight::CounterFlight(Vector3 startPos, Vector3 targetPos, Vector3 firstScale, float speed,
                             float swing)
    : startPos_{startPos.x, startPos.y, startPos.z},
      targetPos_{targetPos.x, targetPos.y, targetPos.z},
      firstScale_(firstScale),
      speed_(speed) {
    const float dx = std::abs(targetPos.x - startPos.x);
    const float dy = std::abs(targetPos.y - startPos.y);
    const float r = 0.2f * dx * std::clamp(swing, -1.0f, 1.0f);
    const float a = startPos.y + 0.6f * dy;
    // The controls lie in the flight's plane: the pickup keeps its depth from the camera.
    const float z = startPos.z;
    if (dx > 0.7f * dy) {
        c0_ = {startPos.x + r, a + r, z};
        c1_ = {targetPos.x + r, a - r, z};
    } else {
        c0_ = {targetPos.x - 0.1f * dx - r, startPos.y + 0.2f * dy + r, z};
        c1_ = {targetPos.x - r, a - r, z};
    }
}

void CounterFlight::Advance(float unscaledSeconds) {
    t_ = std::clamp(t_ + t_ * 0.01f + unscaledSeconds * speed_, 0.0f, 1.0f);
}

Vector3 CounterFlight::Position() const {
    return KelTools::Math::KelMath::BezierInterpolate4(startPos_, c0_, c1_, targetPos_, t_);
}

Vector3 CounterFlight::Scale() const {
    const float e = ScaleCurve().Evaluate(t_);
    auto toward = [&](float first) { return (first + (kArrivalScale - first) * e) * 0.8f; };
    return {toward(firstScale_.x), toward(firstScale_.y), toward(firstScale_.z)};
}

float CounterFlight::Alpha() const {
    return 1.0f - std::clamp(FadeCurve().Evaluate(t_), 0.0f, 1.0f);
}
