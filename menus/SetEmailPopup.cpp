// The e-mail popup's parts, its requests and its screen.
#include "menus/SetEmailPopup.h"

#include "backend/AccountManager.h"
#include "menus/ContactValidation.h"
#include "menus/MenuScreens.h"
#include "menus/PopupInputs.h"

// Supplies the e-mail side of the contact-and-code flow: which parts exist, how an address is
// judged, and which account requests send and check the code. The base class drives the steps and
// reaches this code through the overrides, so the popup itself keeps only its widgets and the last
// address sent. Both requests pass their outcome on through exactly one of two callbacks, and a
// missing account manager counts as a failure at once. The slot table and the builder must agree
// on the names "email" and "code", because the input fields are made from them after the screen is
// built.
void SetEmailPopup::Show(Action onClosePopup) { Open(std::move(onClosePopup), true); }

// An unbound part comes back as null, so whoever walks this list has to expect null entries.
std::vector<engine::GameObject*> SetEmailPopup::Parts() const {
    return {_setEmailPart.Get(), _setVerifyCodeEmailPart.Get()};
}

std::optional<TextKey> SetEmailPopup::ContactProblem(std::string_view contact) const {
    return contact_validation::EmailProblem(contact);
}

void SetEmailPopup::RequestCode(const std::string& contact, Action onOk, Action onFail) {
    // onFail is called without a test, so it must hold a callable. The return also comes before
    // the moves below, which leaves the callbacks intact for it.
    if (!AccountManager::Instance) return onFail();
    AccountManager::Instance->SendEmailToSendVerifyCode(contact, std::move(onOk),
                                                        std::move(onFail));
}

void SetEmailPopup::CheckCode(const std::string& contact, const std::string& code, Action onOk,
                              Action onFail) {
    if (!AccountManager::Instance) return onFail();
    AccountManager::Instance->SubmitEmailVerifyCode(contact, code, std::move(onOk),
                                                    std::move(onFail));
}

const ScreenSlots<SetEmailPopup>& SetEmailSlots() {
    using Slots = ScreenSlots<SetEmailPopup>;
    using D = SetEmailPopup;
    // Built on the first call and shared by every later one, so the table must not depend on a
    // particular popup.
    static const Slots slots(popup_inputs::Joined<Slots::Slot>(
        {
            Slots::Bind("backdrop", &D::__backGround),
            Slots::Bind("panel", &D::__panelRect),
            Slots::Bind("close", &D::__closeBtn),
            Slots::Bind("title", &D::_title),
            Slots::Bind("email_part", &D::_setEmailPart),
            Slots::Bind("send", &D::_sendCodeBtn),
            Slots::Bind("code_part", &D::_setVerifyCodeEmailPart),
            Slots::Bind("timer", &D::_sendVerifyCodeTimer),
            Slots::Bind("confirm", &D::_confirmVerifyCodeBtn),
            Slots::Bind("change", &D::_changeEmailverifyCode),
        },
        {popup_inputs::InputSlots<D>("email"), popup_inputs::InputSlots<D>("code")}));
    return slots;
}

void BuildSetEmailPopup(engine::GameObject& root) {
    root.AddComponent<engine::ui::RectTransform>();
    auto& popup = root.AddComponent<SetEmailPopup>();
    const BuiltSlots built =
        menu_screens::Build(root, SetEmailPopup::kScreenName, SetEmailSlots(), popup);
    using Type = engine::ui::InputField::ContentType;
    // The inputs are not bound through the table but made here from the built slots, so Build has
    // to run first.
    popup._setEmail_Input =
        &popup_inputs::MakeInput(built, "email", Type::EmailAddress, SetEmailPopup::kMaxAddressLength);
    popup._sendVerifyCode_Input = &popup_inputs::MakeInput(built, "code", Type::IntegerNumber, 0);
}
