// The shared steps of the e-mail and phone popups.
#include "menus/ContactCodePopup.h"

#include <cstdio>

#include "core/Texts.h"
#include "engine/platform/Services.h"
#include "engine/text/Trim.h"
#include "menus/AllertUI.h"
#include "menus/ContactValidation.h"

namespace {

// Runs a two-step popup: a contact is sent, then a one-time code confirms it. Open shows the popup
// and binds its buttons, but picks no part. SendStep stores the trimmed contact in KeptContact and
// asks for a code; success opens the code part and sets _endTime. Update counts down to that time,
// and SubmitStep sends the typed code with the stored contact. Both steps disable their button
// before the request, so a second tap cannot start another.
std::int64_t UtcNow() { return engine::platform::Services::DeviceClock().UtcNowSeconds(); }

void SetUsable(engine::ui::Button* button, bool usable) {
    if (button) button->SetInteractable(usable);
}

/// Rebinds `button` to `action`, or does nothing without a button.
void Bind(engine::ui::Button* button, std::function<void()> action) {
    if (!button) return;
    button->onClick().RemoveAllListeners();
    button->onClick().AddListener(std::move(action));
}

}  // namespace

void ContactCodePopup::SetDisableAllParts() {
    for (engine::GameObject* part : Parts())
        if (part) part->SetActive(false);
}

void ContactCodePopup::ShowContactPart() {
    SetDisableAllParts();
    if (ContactPart()) ContactPart()->SetActive(true);
}

void ContactCodePopup::ShowVerifyCodePart() {
    SetDisableAllParts();
    if (CodePart()) CodePart()->SetActive(true);
    // An accepted code leaves this button disabled, and the popup may be shown again, so each new
    // code part enables it.
    SetUsable(_confirmVerifyCodeBtn.Get(), true);
    if (_sendVerifyCode_Input) _sendVerifyCode_Input->SetText("");
    // The window starts here, at the reply, not at the tap on send. With 300 s in all, Update
    // shows 02:10 after 170 s.
    _endTime = UtcNow() + kCodeWindowSeconds;
}

void ContactCodePopup::Open(Action onClose, bool closable) {
    transform().SetAsLastSibling();
    gameObject().SetActive(true);
    ShowAnimation();
    onClosePopup = std::move(onClose);
    if (__backGround) __backGround->onClick().RemoveAllListeners();
    if (__closeBtn) {
        __closeBtn->onClick().RemoveAllListeners();
        __closeBtn->gameObject().SetActive(closable);
        if (closable) __closeBtn->onClick().AddListener(WhileShowing([this] { HideAnimation(true); }));
    }
    // Bind clears the old listeners first. The popup is kept between shows, so without that a
    // second Open would make one tap send two requests.
    Bind(_sendCodeBtn.Get(), WhileShowing([this] { SendStep(); }));
    Bind(_confirmVerifyCodeBtn.Get(), WhileShowing([this] { SubmitStep(); }));
    Bind(ChangeContactButton(), WhileShowing([this] { ShowContactPart(); }));
}

void ContactCodePopup::Update() {
    if (!CodePart() || !CodePart()->activeSelf()) return;
    const std::int64_t left = _endTime - UtcNow();
    if (left <= 0) {
        if (_sendVerifyCodeTimer) _sendVerifyCodeTimer->SetText("00:00");
        ShowContactPart();
        return;
    }
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d", static_cast<int>(left / 60),
                  static_cast<int>(left % 60));
    if (_sendVerifyCodeTimer) _sendVerifyCodeTimer->SetText(text);
}

bool ContactCodePopup::Refused(const std::optional<TextKey>& problem) {
    if (problem) AllertUI::ShowAllert(Texts::Get(*problem), kToastSeconds);
    return problem.has_value();
}

void ContactCodePopup::SendStep() {
    const std::string contact(
        engine::text::TrimBlanks(ContactInput() ? ContactInput()->text() : std::string()));
    if (Refused(ContactProblem(contact))) return;
    // Stored now because SubmitStep must send the contact the code was asked for, not what the
    // input holds by then.
    KeptContact() = contact;
    SetUsable(_sendCodeBtn.Get(), false);
    AllertUI::ShowMiniLoading(Texts::Get("please_wait"));
    // The reply may come after the popup's scene is gone.
    const engine::Ref<ContactCodePopup> self(this);
    RequestCode(
        contact,
        [self] {
            AllertUI::HideMiniLoading();
            // The loading box is taken down even when the popup is gone; only the popup's own work
            // is skipped.
            if (!self) return;
            self->ShowVerifyCodePart();
            SetUsable(self->_sendCodeBtn.Get(), true);
        },
        [self] {
            AllertUI::HideMiniLoading();
            if (self) SetUsable(self->_sendCodeBtn.Get(), true);
        });
}

void ContactCodePopup::SubmitStep() {
    const std::string code(engine::text::TrimBlanks(
        _sendVerifyCode_Input ? _sendVerifyCode_Input->text() : std::string()));
    if (Refused(contact_validation::CodeProblem(code))) return;
    SetUsable(_confirmVerifyCodeBtn.Get(), false);
    AllertUI::ShowMiniLoading(Texts::Get("please_wait"));
    const engine::Ref<ContactCodePopup> self(this);
    CheckCode(
        KeptContact(), code,
        [self] {
            AllertUI::HideMiniLoading();
            if (self) self->CodeAccepted();
        },
        [self] {
            AllertUI::HideMiniLoading();
            // A failed check leaves the typed code and _endTime as they are, so the player can
            // correct it within the same window.
            if (self) SetUsable(self->_confirmVerifyCodeBtn.Get(), true);
        });
}

void ContactCodePopup::HideAnimation(bool /*destroy*/) {
    if (!BeginHide()) return;
    FadeOut(0.2f, 0.3f, [this] {
        if (onClosePopup) {
            // Taken first: a later show stores a fresh one.
            const Action close = std::move(onClosePopup);
            // A moved-from std::function has an unspecified state, so it is emptied here;
            // otherwise a later hide might run the old action again.
            onClosePopup = nullptr;
            close();
        }
        gameObject().SetActive(false);
    });
}
