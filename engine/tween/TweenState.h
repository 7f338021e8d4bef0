// The state of one tween, shared by its handle and the runner.
#pragma once

#include <functional>

#include "engine/core/Object.h"
#include "engine/time/TimedCalls.h"
#include "engine/tween/Easing.h"

namespace engine {
enum class LoopType;
}

namespace engine::detail {

struct TweenState {
    bool hasTarget = false;
    Ref<Object> target;
    float duration = 0.0f;  ///< seconds per loop
    float delay = 0.0f;     ///< seconds before the first move
    Ease ease = Ease::OutQuad;
    int loops = 1;          ///< -1: forever
    bool yoyo = false;
    TimeKind time = TimeKind::Game;
    std::function<void()> begin;        ///< reads the start value when the tween starts moving
    std::function<void(float)> apply;   ///< sets the value at an eased fraction of the way
    std::function<void()> onComplete;

    float elapsed = 0.0f;
    bool started = false;
    bool active = true;

    /// Moves the tween on by `seconds`; false once it is over.
    bool Advance(float seconds);
    /// The fraction the tween ends on: yoyo with an even loop count ends where it began.
    float FinalFraction() const;
    void Finish();
};

}  // namespace engine::detail
