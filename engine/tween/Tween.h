// Tweens: a value moved from its current (or a given) start to an end over a duration, with
// easing, delay, loops and a completion call, on game or real time. A tween bound to a target
// object dies with it; all tweens of a target can be killed at once.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "engine/core/Object.h"
#include "engine/core/Vector.h"
#include "engine/time/TimedCalls.h"
#include "engine/tween/Easing.h"

namespace engine {

class Transform;

namespace detail {
struct TweenState;
}

enum class LoopType { Restart, Yoyo };

/// A handle to a running tween; configure it right after creating it. Reads as inactive once
/// the tween completed or was killed.
class Tween {
public:
    Tween() = default;
    explicit Tween(std::shared_ptr<detail::TweenState> state) : state_(std::move(state)) {}

    /// Waits this long (seconds) before moving.
    Tween& SetDelay(float seconds);
    Tween& SetEase(Ease ease);
    /// Plays `count` times in all (-1: forever); yoyo plays every other loop backwards.
    Tween& SetLoops(int count, LoopType type = LoopType::Restart);
    /// Real time keeps the tween moving while the game is paused at time scale 0.
    Tween& SetTime(TimeKind kind);
    Tween& OnComplete(std::function<void()> call);

    bool IsActive() const;
    /// Stops the tween; with `complete` it first jumps to its end and runs its completion call.
    void Kill(bool complete = false);

private:
    std::shared_ptr<detail::TweenState> state_;
};

/// Creates tweens. `target` (may be null) ties a tween's life to an object or component.
class Tweens {
public:
    /// Moves a float from get() (read when the tween starts moving) or `from` to `to`.
    static Tween To(Object* target, std::function<float()> get, std::function<void(float)> set,
                    float to, float duration, std::optional<float> from = std::nullopt);
    static Tween To(Object* target, std::function<Vector3()> get, std::function<void(Vector3)> set,
                    Vector3 to, float duration, std::optional<Vector3> from = std::nullopt);

    static Tween MoveLocal(Transform& transform, Vector3 to, float duration);
    static Tween Scale(Transform& transform, Vector3 to, float duration);
    static Tween Scale(Transform& transform, float to, float duration);

    /// Kills every tween bound to the target (without completing them).
    static void Kill(const Object& target, bool complete = false);
    static std::size_t ActiveCount();
};

}  // namespace engine
