// A piece of a cargo bar that tips flat onto the road when it first lands on the ground.
#pragma once

#include "engine/core/Component.h"

class RotateXAroundBarWhenFail : public engine::Component {
public:
    /// The tip about the x axis, degrees.
    static constexpr float kTipDegrees = 89.0f;

    /// The piece has touched something; later contacts do nothing.
    bool failed = false;

    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
};
