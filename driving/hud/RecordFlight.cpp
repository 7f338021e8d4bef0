// The record-passing look.
#include "driving/hud/RecordFlight.h"

#include <cmath>
#include <numbers>

#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"

namespace RecordFlight {
namespace {

// Plays the handover from the record's marker to its badge: the marker glides over and fades while
// the badge and the extra text appear, then the badge shakes in scale. Play starts all the tweens
// at once, and only their delays put them in order. The shake ends last, so its completion hides
// the marker and reports the end to the caller.
constexpr float kMoveSeconds = 0.6f;
constexpr float kFadeStart = 0.3f;
constexpr float kMarkerFadeSeconds = 0.15f;
constexpr float kBadgeFadeSeconds = 0.35f;
// 0.3 + 0.35 = 0.65 s, the moment the badge is fully visible. The punch takes what is left of
// kSeconds, which therefore has to be longer than that.
constexpr float kPunchStart = kFadeStart + kBadgeFadeSeconds;
constexpr float kPunchSeconds = kSeconds - kPunchStart;
/// Scale added at the punch's peak, on each axis.
constexpr float kPunch = 0.25f;
/// Half swings in the punch.
constexpr float kVibrato = 10.0f;

engine::ui::CanvasGroup& Group(engine::GameObject& object) {
    auto* group = object.GetComponent<engine::ui::CanvasGroup>();
    return group ? *group : object.AddComponent<engine::ui::CanvasGroup>();
}

/// Fades `group` to `alpha` from `delay` on, over `seconds`.
void Fade(engine::Component& owner, engine::ui::CanvasGroup& group, float alpha, float delay,
          float seconds) {
    // The tween keeps a reference to the group, so the group has to live until the fade is over.
    engine::Tweens::To(
        &owner, [&group] { return group.alpha(); }, [&group](float a) { group.SetAlpha(a); }, alpha,
        seconds)
        .SetDelay(delay)
        .SetEase(engine::Ease::Linear);
}

/// The punch's offset at t in [0, 1]: full swings back and forth, dying away to 0.
float Punch(float t) { return std::sin(t * kVibrato * std::numbers::pi_v<float>) * (1.0f - t); }

}  // namespace

// `done` is called without a test when the punch completes, so it must hold a function.
// `extraText` may be null.
void Play(engine::Component& owner, engine::ui::RectTransform& marker,
          engine::ui::RectTransform& badge, engine::GameObject* extraText,
          std::function<void()> done) {
    engine::Transform& moving = marker.transform();
    // Under the badge's parent both objects share one local space, so the badge's local position
    // can serve as the marker's target.
    moving.SetParent(badge.transform().parent(), true);
    badge.gameObject().SetActive(true);
    engine::ui::CanvasGroup& badgeGroup = Group(badge.gameObject());
    // The badge is active from the start but clear, so it does not flash up before its fade
    // begins.
    badgeGroup.SetAlpha(0.0f);

    engine::Tweens::MoveLocal(moving, badge.transform().localPosition(), kMoveSeconds)
        .SetEase(engine::Ease::InOutSine);
    Fade(owner, Group(marker.gameObject()), 0.0f, kFadeStart, kMarkerFadeSeconds);
    Fade(owner, badgeGroup, 1.0f, kFadeStart, kBadgeFadeSeconds);
    if (extraText) Fade(owner, Group(*extraText), 1.0f, kFadeStart, kBadgeFadeSeconds);

    engine::Transform& punched = badge.transform();
    // Each step adds to this resting scale instead of the current one, so errors cannot pile up.
    // The offset is 0 at t = 1 and the badge ends at rest.
    const engine::Vector3 rest = punched.localScale();
    // Held as a Ref and tested at the end, since the marker may be gone by then.
    engine::Ref<engine::GameObject> markerObject = &marker.gameObject();
    engine::Tweens::To(
        &owner, [] { return 0.0f; },
        [&punched, rest](float t) {
            // At t = 0.05 the sine is 1 and the damping 0.95, so the scale grows by 0.25 × 0.95 =
            // 0.2375; at t = 0.15 it shrinks by 0.2125.
            const float grow = kPunch * Punch(t);
            punched.SetLocalScale({rest.x + grow, rest.y + grow, rest.z});
        },
        1.0f, kPunchSeconds, 0.0f)
        .SetDelay(kPunchStart)
        .SetEase(engine::Ease::Linear)
        .OnComplete([markerObject, done = std::move(done)] {
            if (markerObject) markerObject->SetActive(false);
            done();
        });
}

}  // namespace RecordFlight
