// The HUD's coin or gem counter.
#include "driving/hud/ResourceViewerGamePlay.h"

#include "core/KelMath.h"
#include "driving/run/LevelHandler.h"

using KelTools::Math::KelMath;

// Counts a shown number up to its target frame by frame. Start takes the run's total,
// UpdateResource stores a new target and replaces the running count, and CountTo closes the gap.
// They all draw through Show.
void ResourceViewerGamePlay::Start() {
    if (const LevelHandler* run = LevelHandler::Instance.Get())
        _currentRecourceValue =
            _resourceType == ResourceType::Gem ? run->AllGemsForShowing : run->AllCoinsForShowing;
    _target = _currentRecourceValue;
    Show(_currentRecourceValue);
}

void ResourceViewerGamePlay::UpdateResource(int targetValue) {
    _target = targetValue;
    // Two counts at once would both step the same value in one frame.
    if (_counting.IsRunning()) StopCoroutine(_counting);
    // Before the first frame (or on a sleeping counter) the value is shown as it is.
    if (!gameObject().activeInHierarchy()) {
        _currentRecourceValue = targetValue;
        Show(targetValue);
        return;
    }
    _counting = StartCoroutine(CountTo());
    if (_resourceViwerIconAnimator) _resourceViwerIconAnimator->SetTrigger(kPulse);
}

engine::Routine ResourceViewerGamePlay::CountTo() {
    co_await engine::NextFrame{};
    while (true) {
        // Going from 0 to 10 gives 5, 7, 8, 9. A gap of 1 would stall here, since 9.5 truncates to
        // 9, so the loop leaves at that gap and the target is set exactly.
        _currentRecourceValue = static_cast<int>(
            _currentRecourceValue + (static_cast<double>(_target) - _currentRecourceValue) * 0.5);
        Show(_currentRecourceValue);
        if (_target - _currentRecourceValue <= 1) break;
        co_await engine::NextFrame{};
    }
    _currentRecourceValue = _target;
    Show(_target);
}

void ResourceViewerGamePlay::Show(int value) const {
    if (_resourceViwerTxt) _resourceViwerTxt->SetText(KelMath::ToStingInt3Space(value));
}
