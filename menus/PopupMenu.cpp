// Popup pop-in, pop-out and close wiring.
#include "menus/PopupMenu.h"

#include "core/AudioManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/tween/Tween.h"
#include "engine/ui/GraphicTween.h"
#include "menus/UIPopupManager.h"

namespace {

// Takes a popup through show and hide. Start binds the close taps and plays the pop-in; a close
// tap leads to HideAnimation, which notifies the owner, fades out and then destroys or switches
// off the object. The _isHiding flag ties the steps together: ShowAnimation clears it, BeginHide
// sets it and WhileShowing listeners test it. Show and hide animate the same image and panel, so
// each kills the running tweens on them before it starts its own.
engine::Tween FadeAlpha(engine::ui::Image& image, float to, float duration, engine::Ease ease) {
    return engine::ui::FadeTo(image, to, duration).SetEase(ease).SetTime(engine::TimeKind::Real);
}

/// One axis of the panel's scale.
engine::Tween ScaleAxis(engine::ui::RectTransform& panel, int axis, float to, float duration,
                        engine::Ease ease) {
    engine::Transform& t = panel.transform();
    return engine::Tweens::To(
               &panel, [&t, axis] { return axis == 0 ? t.localScale().x : t.localScale().y; },
               [&t, axis](float v) {
                   // Reads the whole scale and writes it back with one axis changed, so the width
                   // and height tweens can run side by side without undoing each other.
                   engine::Vector3 s = t.localScale();
                   (axis == 0 ? s.x : s.y) = v;
                   t.SetLocalScale(s);
               },
               to, duration)
        .SetEase(ease)
        .SetTime(engine::TimeKind::Real);
}

}  // namespace

void PopupMenu::Awake() {
    __animator = GetComponent<engine::render::Animator>();
    if (__backGround) __backImage = __backGround->GetComponent<engine::ui::Image>();
}

void PopupMenu::Start() {
    if (__backGround) __backGround->onClick().AddListener(CloseTap());
    if (__closeBtn) __closeBtn->onClick().AddListener(CloseTap());
    ShowAnimation();
}

std::function<void()> PopupMenu::WhileShowing(std::function<void()> action) {
    // The reference is tested before the action runs, so an action that captured a plain this, as
    // in CloseTap, is not called once the popup is gone.
    return [self = engine::Ref<PopupMenu>(this), action = std::move(action)] {
        if (self && !self->_isHiding) action();
    };
}

std::function<void()> PopupMenu::CloseTap() {
    return WhileShowing([this] {
        AudioManager::PlaySound(kCloseSound);
        HideAndDestroy();
    });
}

void PopupMenu::ShowAnimation() {
    // A popup that was only switched off still counts as hiding; without this reset its listeners
    // would stay dead and BeginHide would refuse the next hide.
    MarkShowing();
    if (__backImage) {
        engine::Tweens::Kill(*__backImage);
        __backImage->SetColor(__backImage->color().WithAlpha(0));
        FadeAlpha(*__backImage, BackdropAlpha(), 0.3f, engine::Ease::InOutSine);
    }
    if (__panelRect) {
        engine::Tweens::Kill(*__panelRect);
        // Also brings z back to 1: FadeOut shrinks all three axes, while the tweens below move
        // only x and y.
        __panelRect->transform().SetLocalScale({0, 0, 1});
        // The height settles slightly ahead of the width.
        ScaleAxis(*__panelRect, 0, 1, 0.34f, engine::Ease::OutBack);
        ScaleAxis(*__panelRect, 1, 1, 0.32f, engine::Ease::OutBack);
    }
}

void PopupMenu::ShowDialogIcon(engine::ui::Image& icon, std::string_view name) {
    // Without a popup manager the name stays empty too, so that case takes the same path and is
    // logged like an unknown name.
    const std::string sprite =
        UIPopupManager::Instance ? UIPopupManager::Instance->getDialogMenuSp(name) : std::string();
    // A name missing from the icon table is a data fault the log names.
    if (sprite.empty())
        engine::Log::Warning("dialog icon not in the icon table: " + std::string(name));
    icon.SetSprite(sprite);
    icon.gameObject().SetActive(true);
}

bool PopupMenu::BeginHide() {
    if (_isHiding) return false;
    _isHiding = true;
    return true;
}

void PopupMenu::HideAndDestroy() { HideAnimation(true); }

void PopupMenu::HideAnimation(bool destroy) {
    // Everything below runs at most once per show, so a second call cannot repeat the close
    // notification.
    if (!BeginHide()) return;
    // First, so the shell can open the next window while this one still fades.
    if (onClosePopup) onClosePopup();
    if (__backGround) __backGround->onClick().RemoveAllListeners();
    // The panel takes longer than the backdrop, 0.3 s against 0.2 s, and it is the panel's tween
    // that ends the hide, so the dim has gone before the object does.
    FadeOut(0.2f, 0.3f, [this, destroy] {
        if (destroy)
            DestroyDelay();
        else
            gameObject().SetActive(false);
    });
}

void PopupMenu::FadeOut(float backdropSeconds, float panelSeconds, std::function<void()> done) {
    if (__backImage) {
        engine::Tweens::Kill(*__backImage);
        FadeAlpha(*__backImage, 0, backdropSeconds, engine::Ease::InOutQuad);
    }
    const engine::Ref<PopupMenu> self(this);
    // The tween may finish after the popup was destroyed by other means; the check keeps done,
    // which uses the popup, from running then.
    auto finish = [self, done = std::move(done)] {
        if (self) done();
    };
    // With no panel there is no tween to wait for, so done runs at once, even if the backdrop has
    // only begun to fade.
    if (!__panelRect) {
        finish();
        return;
    }
    engine::Tweens::Kill(*__panelRect);
    engine::Transform& t = __panelRect->transform();
    engine::Tweens::To(
        __panelRect.Get(), [&t] { return t.localScale(); },
        [&t](engine::Vector3 s) { t.SetLocalScale(s); }, engine::Vector3{0, 0, 0}, panelSeconds)
        .SetEase(engine::Ease::InOutQuad)
        .SetTime(engine::TimeKind::Real)
        .OnComplete(std::move(finish));
}

void PopupMenu::DestroyDelay() { engine().Destroy(gameObject()); }
