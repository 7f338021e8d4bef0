// The curved flight of a taken coin or gem to its counter: a cubic Bézier path, a progress that
// speeds up as it goes, and the pickup's scale and fade along the way.
#pragma once

#include "engine/core/Vector.h"
#include "engine/render/Animator.h"

class CounterFlight {
public:
    /// `speed` is in [1, 1.5]; `swing` in [-1, 1] bends the path sideways by up to a fifth of
    /// the horizontal distance.
    CounterFlight(engine::Vector3 startPos, engine::Vector3 targetPos, engine::Vector3 firstScale,
                  float speed, float swing);

    /// Moves the progress on by one frame of `unscaledSeconds`.
    void Advance(float unscaledSeconds);

    /// The point on the path at the current progress.
    engine::Vector3 Position() const;
    /// The pickup's scale at the current progress.
    engine::Vector3 Scale() const;
    /// The pickup's opacity at the current progress.
    float Alpha() const;

    float t() const { return t_; }
    engine::Vector3 c0() const { return c0_; }
    engine::Vector3 c1() const { return c1_; }

    /// Size the pickup shrinks toward, relative to its own (the counter icon's size).
    static constexpr float kArrivalScale = 0.72f;

private:
    engine::Vector3 startPos_;
    engine::Vector3 c0_;
    engine::Vector3 c1_;
    engine::Vector3 targetPos_;
    engine::Vector3 firstScale_;
    float speed_;
    float t_ = 0.0f;
};
