// Real-time tween looks of the in-level menus' triggers.
#include "driving/hud/MenuAnimator.h"

#include <stdexcept>

#include "engine/core/Transform.h"

namespace {
// Turns trigger names into tweens on a canvas group's alpha and on the object's scale. SetBool
// goes through SetTrigger, which starts the tween and then records the name for lastTrigger() and
// shown(). Fades share one handle and pops have another, so a new fade replaces the running one
// while a pop can play beside it.
constexpr float kFadeSeconds = 0.2f;
constexpr float kPopScale = 1.35f;
constexpr float kPopSeconds = 0.3f;
}  // namespace

void MenuAnimator::Awake() { Group(); }

// Finds or adds the group on first need, so a trigger also works before Awake has run.
engine::ui::CanvasGroup& MenuAnimator::Group() {
    if (!group_) {
        group_ = GetComponent<engine::ui::CanvasGroup>();
        if (!group_) group_ = &gameObject().AddComponent<engine::ui::CanvasGroup>();
    }
    return *group_;
}

void MenuAnimator::FadeTo(float alpha, float seconds) {
    // The old fade goes first, or two tweens would write the same alpha. This also ends a pending
    // fade-out of a held "Show".
    fade_.Kill();
    engine::ui::CanvasGroup& group = Group();
    // Taps switch at once, not when the fade ends: a menu that is fading out no longer takes any.
    group.SetBlocksRaycasts(alpha > 0.0f);
    group.SetInteractable(alpha > 0.0f);
    fade_ = engine::Tweens::To(
                this, [&group] { return group.alpha(); }, [&group](float a) { group.SetAlpha(a); },
                alpha, seconds)
                .SetEase(engine::Ease::OutQuad)
                .SetTime(engine::TimeKind::Real);
}

void MenuAnimator::SetTrigger(std::string_view trigger) {
    if (trigger == kShow) {
        gameObject().SetActive(true);
        FadeTo(1.0f, kFadeSeconds);
        if (holdSeconds > 0.0f) {
            // The flip banner shows again at every flip: restart its stay.
            fade_.OnComplete([this] {
                // With a hold of 1.2 s the fade-in ends at 0.2 s, this fade-out starts at 1.4 s
                // and ends at 1.6 s. Only then does shown() turn false.
                fade_ = engine::Tweens::To(
                            this, [this] { return Group().alpha(); },
                            [this](float a) { Group().SetAlpha(a); }, 0.0f, kFadeSeconds)
                            .SetDelay(holdSeconds)
                            .SetTime(engine::TimeKind::Real)
                            .OnComplete([this] { lastTrigger_ = kHide; });
            });
        }
    } else if (trigger == kHide) {
        FadeTo(0.0f, kFadeSeconds);
    } else if (trigger == kShowDubleCoin) {
        gameObject().SetActive(true);
        pop_.Kill();
        engine::Transform& t = transform();
        pop_ = engine::Tweens::Scale(t, 1.0f, kPopSeconds).SetEase(engine::Ease::OutBack);
        t.SetLocalScale({kPopScale, kPopScale, 1.0f});
        pop_.SetTime(engine::TimeKind::Real);
    } else {
        throw std::invalid_argument("unknown menu trigger '" + std::string(trigger) + "'");
    }
    // Reached only for known names; a trigger that throws leaves the last one as it was.
    lastTrigger_ = std::string(trigger);
}

void MenuAnimator::SetBool(std::string_view parameter, bool value) {
    if (parameter != kShow)
        throw std::invalid_argument("unknown menu switch '" + std::string(parameter) + "'");
    SetTrigger(value ? kShow : kHide);
}
