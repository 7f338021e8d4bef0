// Curves and the state animator.
#include "engine/render/Animator.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/render/Drawable.h"
#include "engine/time/Clock.h"

namespace engine::render {

// Samples keyed curves and plays named clips onto an object's transform and drawables. Update
// advances the clock while SetTrigger and finished clips switch state through Enter, and both
// paths end in Apply. Start must run first: it records the resting position and scale that Apply
// builds on, so offsets and scales do not pile up from frame to frame.
Curve::Curve(std::initializer_list<std::pair<float, float>> keys) : keys_(keys) {
    if (keys_.empty()) throw std::invalid_argument("a curve needs a key");
    // Equal times pass and make a step: at that time Evaluate gives the earlier key's value, just
    // after it the later one's.
    if (!std::ranges::is_sorted(keys_, {}, &std::pair<float, float>::first))
        throw std::invalid_argument("curve keys must be in time order");
}

float Curve::Evaluate(float seconds) const {
    if (seconds <= keys_.front().first) return keys_.front().second;
    for (std::size_t i = 1; i < keys_.size(); ++i) {
        const auto [t1, v1] = keys_[i];
        if (seconds > t1) continue;
        const auto [t0, v0] = keys_[i - 1];
        // Keys (0, 1) and (2, 3) at 0.5 s give 1 + 2 × 0.5 / 2 = 1.5.
        return t1 > t0 ? v0 + (v1 - v0) * (seconds - t0) / (t1 - t0) : v1;
    }
    return keys_.back().second;
}

void Animator::AddState(std::string name, AnimationClip clip) {
    // Written as a negation so that NaN is refused too; Update divides time by the duration when a
    // clip loops.
    if (!(clip.duration > 0.0f)) throw std::invalid_argument("a clip's duration must be positive");
    // Has to copy the name before the next line moves it away.
    if (state_.empty()) state_ = name;
    states_.insert_or_assign(std::move(name), std::move(clip));
}

void Animator::AddTrigger(std::string trigger, std::string state) {
    // States must be added before the triggers that lead to them, so SetTrigger can enter its
    // state unchecked.
    if (!states_.contains(state))
        throw std::invalid_argument("unknown animator state '" + state + "'");
    triggers_.insert_or_assign(std::move(trigger), std::move(state));
}

void Animator::SetTrigger(std::string_view trigger) {
    const auto found = triggers_.find(trigger);
    if (found == triggers_.end())
        throw std::invalid_argument("unknown animator trigger '" + std::string(trigger) + "'");
    Enter(found->second);
}

void Animator::Start() {
    basePosition_ = transform().localPosition();
    baseScale_ = transform().localScale();
    Apply();
}

void Animator::Enter(const std::string& state) {
    state_ = state;
    time_ = 0.0f;
    Apply();
}

void Animator::Update() {
    const auto found = states_.find(state_);
    if (found == states_.end()) return;
    const AnimationClip& clip = found->second;
    time_ += Time::deltaTime();
    if (time_ >= clip.duration) {
        if (clip.loop) {
            // Keeps the overshoot so loops stay in step: with a duration of 1, time 1.25 becomes
            // 0.25.
            time_ = std::fmod(time_, clip.duration);
        } else if (!clip.next.empty() && states_.contains(clip.next)) {
            // The next clip starts at zero, without the overshoot, and Enter has already applied
            // it.
            Enter(clip.next);
            return;
        } else {
            time_ = clip.duration;
        }
    }
    Apply();
}

void Animator::Apply() {
    const auto found = states_.find(state_);
    if (found == states_.end()) return;
    const AnimationClip& clip = found->second;
    // A missing curve leaves its property as the previous state left it.
    if (clip.scale) transform().SetLocalScale(baseScale_ * clip.scale->Evaluate(time_));
    if (clip.offsetX || clip.offsetY) {
        const float dx = clip.offsetX ? clip.offsetX->Evaluate(time_) : 0.0f;
        const float dy = clip.offsetY ? clip.offsetY->Evaluate(time_) : 0.0f;
        transform().SetLocalPosition(basePosition_ + Vector3{dx, dy, 0.0f});
    }
    if (clip.alpha)
        for (Drawable* d : gameObject().GetComponents<Drawable>())
            d->SetOpacity(clip.alpha->Evaluate(time_));
}

}  // namespace engine::render
