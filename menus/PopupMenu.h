// The base of every popup: the pop-in and pop-out animation on real time (popups open while a
// run is paused), the dimmed backdrop and close button that close it, and the close
// notification the menu shell waits for.
#pragma once

#include <functional>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/render/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

class PopupMenu : public engine::Component {
public:
    static constexpr float kBackdropAlpha = 0.8f;
    static constexpr const char* kCloseSound = "Hide_popup";

    // Template data.
    engine::Ref<engine::ui::Button> __backGround;  ///< full-screen backdrop; its image is the dim
    engine::Ref<engine::ui::Button> __closeBtn;    ///< may be absent
    engine::Ref<engine::ui::RectTransform> __panelRect;  ///< the part that scales in and out

    /// Run once at the start of the hide that follows a show.
    std::function<void()> onClosePopup;

    /// Hides and then destroys the popup.
    virtual void HideAndDestroy();
    /// Runs the close notification, then fades out; the object is destroyed, or with `destroy`
    /// false only switched off for a later show. Ignored while a hide already runs.
    virtual void HideAnimation(bool destroy);
    /// True from a hide until the next show.
    bool isHiding() const { return _isHiding; }

    void Awake() override;
    /// Binds the backdrop and the close button to the close tap, then restarts the pop-in.
    void Start() override;

protected:
    virtual void ShowAnimation();
    /// How dim the backdrop gets in the pop-in.
    virtual float BackdropAlpha() const { return kBackdropAlpha; }
    /// Destroys the popup's object (at the end of the frame).
    void DestroyDelay();
    /// A listener that runs `action` unless the popup is gone or already hiding, so a second tap
    /// during the fade-out does nothing.
    std::function<void()> WhileShowing(std::function<void()> action);
    /// The close tap: the sound "Hide_popup", then HideAndDestroy.
    std::function<void()> CloseTap();
    /// Shows `icon` with the factory's dialog sprite of `name`; a name the table lacks keeps the
    /// icon's place, drawn without a picture, and is logged.
    static void ShowDialogIcon(engine::ui::Image& icon, std::string_view name);
    /// Marks the start of a hide; false when one already runs.
    bool BeginHide();
    /// Marks the popup as showing again, at the start of a show animation.
    void MarkShowing() { _isHiding = false; }
    /// Fades the backdrop out and shrinks the panel to nothing (in-out quad, real time), then
    /// runs `done` while the popup still exists.
    void FadeOut(float backdropSeconds, float panelSeconds, std::function<void()> done);

    engine::Ref<engine::ui::Image> __backImage;
    engine::Ref<engine::render::Animator> __animator;

private:
    bool _isHiding = false;
};
