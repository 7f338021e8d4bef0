// One resource counter of the menu: follows the balance, can be held at an old value while
// reward icons fly, and then counts up (or down) to the balance on real time.
#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Vector.h"
#include "engine/render/Animator.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "menus/ResourceType.h"

class ResourceViewer : public engine::Component {
public:
    enum class HudDisplayState { Synced = 0, Held = 1, Animating = 2 };

    // Template data.
    ResourceType _resourceType = ResourceType::Coin;
    engine::Ref<engine::ui::RectTransform> _resourceIcon;              ///< flying icons aim here
    engine::Ref<engine::render::Animator> _resourceViwerIconAnimator;  ///< may be absent; "Pulse"
    engine::Ref<engine::ui::Text> _resourceViwerTxt;                   ///< may be absent
    float _countUpDelaySeconds = 0.8f;
    float _countUpSpeed = 8.0f;  ///< per second

    /// Shows the balance, unless held; while counting, the count runs on to the new balance.
    void UpdateResource();
    /// Counts from the value shown to the balance after the delay.
    void UpdateResourceWithLerp();
    /// Freezes the counter at `fromValue`; refreshes are ignored until released.
    void HoldDisplayAt(int fromValue);
    /// Freezes the counter at the value shown.
    void HoldDisplayUntilLerp();
    /// Freezes at `fromValue`, then counts up to the balance after the delay.
    void AnimateDisplayFrom(int fromValue);
    /// When held, shows the balance and takes refreshes again.
    void ClearDisplayHoldAndSnap();
    /// The icon's position in screen pixels, where flying icons end (menu_points converts menu
    /// world points).
    engine::Vector3 getIconPos() const;

    HudDisplayState displayState() const { return _displayState; }
    int displayedValue() const { return _displayedValue; }

    void OnEnable() override;

private:
    int Balance() const;
    void ShowValue(int value);
    void StartCountUpAnimation(bool skipDelay);
    engine::Routine CountUp(bool skipDelay);
    void StopCountUp();

    HudDisplayState _displayState = HudDisplayState::Synced;
    int _displayedValue = 0;
    int _animTo = 0;
    engine::RoutineHandle _animRoutine;
};

/// A counter of consumable stock; the same behaviour under its own kind for scene data.
class ConsumableViewer : public ResourceViewer {};

/// The next value a count-up shows: `t` of the way from `displayed` to `target`, rounded half
/// to even, never past the target and at least one step towards it.
int NextCountUpValue(int displayed, int target, double t);
