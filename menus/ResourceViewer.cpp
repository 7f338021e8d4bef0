// Counter states and the count-up.
#include "menus/ResourceViewer.h"

#include <algorithm>
#include <cmath>

#include "core/KelMath.h"
#include "engine/time/Clock.h"
#include "menus/ResourceBalance.h"

// Runs one counter through three states: Synced follows the balance at each refresh, Held ignores
// refreshes, and Animating moves the shown number towards the balance. StartCountUpAnimation
// enters Animating and starts the CountUp coroutine, which asks NextCountUpValue for one step per
// frame and returns to Synced on arrival. The methods share _displayedValue, the number on screen,
// so a count starts from whatever a hold or an earlier count left there.
int NextCountUpValue(int displayed, int target, double t) {
    if (displayed == target) return target;
    // Double precision holds every 32-bit value exactly, so large balances cannot oscillate.
    const double gap = static_cast<double>(target) - displayed;
    // A gap of 100 at t = 0.25 moves 100 to 125.
    const auto next = static_cast<long long>(std::nearbyint(displayed + gap * t));
    const long long low = std::min(displayed, target), high = std::max(displayed, target);
    const int clamped = static_cast<int>(std::clamp(next, low, high));
    // Near the target the rounded step can be zero: 9 towards 10 at t = 0.1 gives 9.1, which
    // rounds back to 9. The single step below keeps the count from stalling there.
    if (clamped != displayed) return clamped;
    return displayed + (target > displayed ? 1 : -1);
}

int ResourceViewer::Balance() const {
    // Without a balance the shown value stands in for it, so a refresh changes nothing and a
    // count-up ends at once.
    return ResourceBalance(_resourceType).value_or(_displayedValue);
}

void ResourceViewer::ShowValue(int value) {
    if (_resourceViwerTxt)
        _resourceViwerTxt->SetText(KelTools::Math::KelMath::ToStingInt3Space(value));
}

engine::Vector3 ResourceViewer::getIconPos() const {
    return _resourceIcon ? _resourceIcon->transform().position() : engine::Vector3{};
}

void ResourceViewer::UpdateResource() {
    const int balance = Balance();
    switch (_displayState) {
        case HudDisplayState::Held:
            break;
        case HudDisplayState::Animating:
            // The text is left to CountUp, so a refresh never makes the number jump mid-count.
            _animTo = balance;
            break;
        case HudDisplayState::Synced:
            _displayedValue = balance;
            ShowValue(balance);
            break;
    }
}

void ResourceViewer::UpdateResourceWithLerp() { StartCountUpAnimation(false); }

void ResourceViewer::HoldDisplayAt(int fromValue) {
    // A count left running would write over the held number.
    StopCountUp();
    _displayState = HudDisplayState::Held;
    _displayedValue = fromValue;
    ShowValue(fromValue);
}

void ResourceViewer::HoldDisplayUntilLerp() { HoldDisplayAt(_displayedValue); }

void ResourceViewer::AnimateDisplayFrom(int fromValue) {
    HoldDisplayAt(fromValue);
    StartCountUpAnimation(false);
}

void ResourceViewer::ClearDisplayHoldAndSnap() {
    // A count already under way is not cut short by a release.
    if (_displayState != HudDisplayState::Held) return;
    _displayState = HudDisplayState::Synced;
    _displayedValue = Balance();
    ShowValue(_displayedValue);
}

void ResourceViewer::StopCountUp() {
    StopCoroutine(_animRoutine);
    _animRoutine = {};
}

void ResourceViewer::StartCountUpAnimation(bool skipDelay) {
    const int balance = Balance();
    // With nothing to count, this still ends a hold, as the counter goes back to Synced.
    if (balance == _displayedValue) {
        StopCountUp();
        _displayState = HudDisplayState::Synced;
        ShowValue(balance);
        return;
    }
    _animTo = balance;
    _displayState = HudDisplayState::Animating;
    ShowValue(_displayedValue);
    // The old coroutine goes first, so two never step the same number.
    StopCountUp();
    // A hidden counter resumes its count when it shows again (OnEnable).
    if (isActiveAndEnabled()) _animRoutine = StartCoroutine(CountUp(skipDelay));
}

engine::Routine ResourceViewer::CountUp(bool skipDelay) {
    if (!skipDelay && _countUpDelaySeconds > 0) co_await engine::RealSeconds{_countUpDelaySeconds};
    if (_displayState != HudDisplayState::Animating) co_return;
    _animTo = Balance();
    if (_resourceViwerIconAnimator) _resourceViwerIconAnimator->SetTrigger("Pulse");
    while (_displayState == HudDisplayState::Animating) {
        _animTo = Balance();  // a grant during the count extends it
        if (_displayedValue == _animTo) break;
        const double dt = engine::Time::unscaledDeltaTime();
        // The share of the gap closed depends on elapsed time, so the pace hardly varies with
        // frame rate. At speed 8 and a 0.016 s frame, t is about 0.12, and a gap of 1000 shrinks
        // by about 120.
        const double t = std::clamp(1.0 - std::exp(-_countUpSpeed * dt), 0.0, 1.0);
        _displayedValue = NextCountUpValue(_displayedValue, _animTo, t);
        ShowValue(_displayedValue);
        // Leaves in the frame of arrival instead of waiting for one more.
        if (_displayedValue == _animTo) break;
        co_await engine::NextFrame{};
    }
    if (_displayState != HudDisplayState::Animating) co_return;
    _displayState = HudDisplayState::Synced;
    _displayedValue = Balance();
    ShowValue(_displayedValue);
    _animRoutine = {};
}

void ResourceViewer::OnEnable() {
    switch (_displayState) {
        case HudDisplayState::Animating:
            ShowValue(_displayedValue);
            // Resumes from the number last shown, without a second delay.
            StartCountUpAnimation(true);
            break;
        case HudDisplayState::Held:
            ShowValue(_displayedValue);
            break;
        case HudDisplayState::Synced:
            _displayedValue = Balance();
            ShowValue(_displayedValue);
            break;
    }
}
