// Tween handles, creation helpers and the per-frame runner.
#include "engine/tween/Tween.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Guard.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenRunner.h"
#include "engine/tween/TweenState.h"

namespace engine {
namespace detail {

// An even number of yoyo loops ends back at the start: 2 loops give 0, 3 give 1. An endless tween
// (-1) has no last loop and gives 1.
float TweenState::FinalFraction() const { return yoyo && loops > 0 && loops % 2 == 0 ? 0.0f : 1.0f; }

void TweenState::Finish() {
    // A tween completed during its delay has not read its start value yet, and apply needs it.
    if (!started && begin) begin();
    started = true;
    apply(Evaluate(ease, FinalFraction()));
    // Cleared before the callback, so inside it the tween reads as inactive and another Kill does
    // nothing.
    active = false;
    if (onComplete) onComplete();
}

bool TweenState::Advance(float seconds) {
    if (!active) return false;
    // This check precedes begin and apply, whose functions may reach into the target. hasTarget
    // tells a lost target from a tween created without one.
    if (hasTarget && !target) {
        active = false;  // the target is gone: the tween dies quietly with it
        return false;
    }
    elapsed += seconds;
    if (elapsed < delay) return true;
    if (!started) {
        started = true;
        begin();
    }
    // Handled before the division below; a zero duration jumps to the end once the delay is over,
    // even with endless loops.
    if (duration <= 0.0f) {
        Finish();
        return false;
    }
    // Time past the delay counts at once: with delay 1 and duration 2, elapsed 6 gives position 5,
    // loop 2 and fraction 0.5. With loops set to 2 that is already the end, since loop counts from
    // 0.
    const float position = elapsed - delay;
    const auto loop = static_cast<long long>(std::floor(position / duration));
    if (loops >= 0 && loop >= loops) {
        Finish();
        return false;
    }
    float fraction = (position - static_cast<float>(loop) * duration) / duration;
    // Odd loops run backwards: a quarter of the way through loop 1 the fraction becomes 0.75,
    // before easing is applied.
    if (yoyo && loop % 2 == 1) fraction = 1.0f - fraction;
    apply(Evaluate(ease, fraction));
    return true;
}

}  // namespace detail

Tween& Tween::SetDelay(float seconds) {
    if (state_) state_->delay = std::max(0.0f, seconds);
    return *this;
}
Tween& Tween::SetEase(Ease ease) {
    if (state_) state_->ease = ease;
    return *this;
}
Tween& Tween::SetLoops(int count, LoopType type) {
    if (state_) {
        state_->loops = count < 0 ? -1 : std::max(1, count);
        state_->yoyo = type == LoopType::Yoyo;
    }
    return *this;
}
Tween& Tween::SetTime(TimeKind kind) {
    if (state_) state_->time = kind;
    return *this;
}
Tween& Tween::OnComplete(std::function<void()> call) {
    if (state_) state_->onComplete = std::move(call);
    return *this;
}
bool Tween::IsActive() const { return state_ && state_->active; }

void Tween::Kill(bool complete) {
    if (!IsActive()) return;
    if (complete)
        state_->Finish();
    else
        state_->active = false;
}

namespace {

template <typename T>
Tween Start(Object* target, std::function<T()> get, std::function<void(T)> set, T to, float duration,
            std::optional<T> from) {
    auto state = std::make_shared<detail::TweenState>();
    state->hasTarget = target != nullptr;
    state->target = target;
    state->duration = duration;
    // begin and apply share this value through the pointer; it is filled when the tween starts
    // moving, not at creation.
    auto start = std::make_shared<T>();
    state->begin = [start, get, from] { *start = from ? *from : get(); };
    // Fractions outside 0 to 1 extrapolate, which back curves rely on: from 10 to 20, a fraction
    // of 1.1 gives 21.
    state->apply = [start, set, to](float f) { set(*start + (to - *start) * f); };
    TweenRunner::Current().Add(state);
    return Tween(state);
}

}  // namespace

Tween Tweens::To(Object* target, std::function<float()> get, std::function<void(float)> set, float to,
                 float duration, std::optional<float> from) {
    return Start<float>(target, std::move(get), std::move(set), to, duration, from);
}

Tween Tweens::To(Object* target, std::function<Vector3()> get, std::function<void(Vector3)> set,
                 Vector3 to, float duration, std::optional<Vector3> from) {
    return Start<Vector3>(target, std::move(get), std::move(set), to, duration, from);
}

Tween Tweens::MoveLocal(Transform& transform, Vector3 to, float duration) {
    // The tween is bound to the game object, not the transform, so Tweens::Kill must be given the
    // game object to find it. The functions keep a reference to the transform and rely on it
    // living as long as that object.
    return To(&transform.gameObject(), [&transform] { return transform.localPosition(); },
              [&transform](Vector3 p) { transform.SetLocalPosition(p); }, to, duration);
}

Tween Tweens::Scale(Transform& transform, Vector3 to, float duration) {
    return To(&transform.gameObject(), [&transform] { return transform.localScale(); },
              [&transform](Vector3 s) { transform.SetLocalScale(s); }, to, duration);
}

Tween Tweens::Scale(Transform& transform, float to, float duration) {
    return Scale(transform, Vector3{to, to, to}, duration);
}

void Tweens::Kill(const Object& target, bool complete) { TweenRunner::Current().KillTarget(target, complete); }
std::size_t Tweens::ActiveCount() { return TweenRunner::Current().ActiveCount(); }

TweenRunner& TweenRunner::Current() {
    Engine& engine = Engine::Current();
    if (auto* runner = engine.GetModule<TweenRunner>()) return *runner;
    auto runner = std::make_unique<TweenRunner>();
    // Taken before the move, which empties the unique_ptr; the engine then owns the runner.
    TweenRunner& ref = *runner;
    engine.AddModule(std::move(runner));
    return ref;
}

void TweenRunner::Add(std::shared_ptr<detail::TweenState> tween) { tweens_.push_back(std::move(tween)); }

void TweenRunner::KillTarget(const Object& target, bool complete) {
    // The copy keeps the loop valid when a completion call adds tweens. Killed tweens stay in
    // tweens_ until BeginFrame removes them, hence the test of active.
    for (const auto& t : std::vector(tweens_)) {
        if (!t->active || !t->hasTarget || t->target.Get() != &target) continue;
        if (complete)
            Guard("tween completion", [&] { t->Finish(); });
        else
            t->active = false;
    }
}

std::size_t TweenRunner::ActiveCount() const {
    return static_cast<std::size_t>(std::count_if(tweens_.begin(), tweens_.end(), [](const auto& t) { return t->active; }));
}

void TweenRunner::BeginFrame(Engine& engine) {
    const Clock& clock = engine.clock();
    // A copy: completion calls may start or kill tweens.
    for (const auto& t : std::vector(tweens_)) {
        const float dt = t->time == TimeKind::Real ? clock.unscaledDeltaTime : clock.deltaTime;
        if (!Guard("tween", [&] { t->Advance(dt); })) t->active = false;  // a failing tween ends
    }
    // Erasing waits until the loop is over; active tweens added during it are kept and first
    // advance in the next BeginFrame.
    std::erase_if(tweens_, [](const auto& t) { return !t->active; });
}

}  // namespace engine
