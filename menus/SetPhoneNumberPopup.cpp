// The phone popup's modes, parts, requests and screen.
#include "menus/SetPhoneNumberPopup.h"

#include "backend/AccountManager.h"
#include "core/Texts.h"
#include "events/RealRewardManager.h"
#include "menus/ContactValidation.h"
#include "menus/MenuScreens.h"
#include "menus/PopupInputs.h"

namespace {

// Read again for each request and not kept in the popup, so sending and checking both use the
// reward that is current at that moment. It is 0 when there is no reward manager.
int PendingRewardId() {
    return RealRewardManager::Instance ? RealRewardManager::Instance->CurrentRewardId() : 0;
}

}  // namespace

// The mode is stored before anything else because RequestCode, CheckCode and CodeAccepted all
// branch on it later. Title, info line and money pattern are set on every call, in both
// directions, so a popup last shown for a prize is turned back when it opens for linking.
void SetPhoneNumberPopup::Show(PhonePopupMode mode, Action onClosePopup) {
    currentMode = mode;
    const bool prize = mode == PhonePopupMode::CashReward;
    if (_title)
        _title->SetText(prize ? Texts::Get("cash_reward_title") : Texts::Get("phone_link_title"));
    if (_infoText)
        _infoText->SetText(prize ? Texts::Get("cash_reward_info") : Texts::Get("phone_link_info"));
    if (_rewardMoneyPattern) _rewardMoneyPattern->SetActive(prize);
    // The second argument is false for a prize, which is what keeps the winner from closing the
    // popup early.
    Open(std::move(onClosePopup), !prize);
    if (_waitForCallBtn) {
        _waitForCallBtn->onClick().RemoveAllListeners();
        // Gives the prize flow its way out once the number is confirmed. Old listeners are cleared
        // first because the same popup can be shown again.
        _waitForCallBtn->onClick().AddListener(WhileShowing([this] { HideAndDestroy(); }));
    }
}

// Lists three parts where the e-mail popup has two: the prize's success part has to be switched
// along with the others. Unbound parts appear as null.
std::vector<engine::GameObject*> SetPhoneNumberPopup::Parts() const {
    return {_setPhoneNumberPart.Get(), _setVerifyCodeSmsPart.Get(), _rewardSuccessPart.Get()};
}

// The base switches the parts, then the info line is filled with the number of the last send. It
// is written on each call, so after the player changes the number the line names the new one.
void SetPhoneNumberPopup::ShowVerifyCodePart() {
    ContactCodePopup::ShowVerifyCodePart();
    if (_infoSetVerifyCode_Txt)
        _infoSetVerifyCode_Txt->SetText(Texts::FilledWith("phone_code_info", _inputPhoneNumberTxt));
}

// Hides all parts before showing the success one, so that it stands alone. The number comes from
// _inputPhoneNumberTxt, the copy kept at the last send, and not from the input field, whose text
// may differ.
void SetPhoneNumberPopup::ShowRewardSuccessPart() {
    SetDisableAllParts();
    if (_rewardSuccessPart) _rewardSuccessPart->SetActive(true);
    if (_infoRewardSuccessPart_Txt)
        _infoRewardSuccessPart_Txt->SetText(Texts::Get("cash_reward_success"));
    if (_PhoneNumber_Txt) _PhoneNumber_Txt->SetText(_inputPhoneNumberTxt);
}

std::optional<TextKey> SetPhoneNumberPopup::ContactProblem(std::string_view contact) const {
    return contact_validation::PhoneProblem(contact);
}

// Chooses the request by mode: a prize asks for a code tied to the reward's id and the number,
// linking asks with the number alone. Each callback is moved on just one path, and the null check
// returns before any move.
void SetPhoneNumberPopup::RequestCode(const std::string& contact, Action onOk, Action onFail) {
    AccountManager* account = AccountManager::Instance.Get();
    if (!account) return onFail();
    if (currentMode == PhonePopupMode::CashReward)
        account->RequestRealRewardOtp(PendingRewardId(), contact, std::move(onOk), std::move(onFail));
    else
        account->SendSmsForSendVerifyCode(contact, std::move(onOk), std::move(onFail));
}

// Must branch the same way as RequestCode, or a code sent for one purpose would be checked for the
// other. The prize check passes the reward id and the code but not the number; the linking check
// passes number and code.
void SetPhoneNumberPopup::CheckCode(const std::string& contact, const std::string& code,
                                    Action onOk, Action onFail) {
    AccountManager* account = AccountManager::Instance.Get();
    if (!account) return onFail();
    if (currentMode == PhonePopupMode::CashReward)
        account->VerifyRealRewardOtp(PendingRewardId(), code, std::move(onOk), std::move(onFail));
    else
        account->SubmiPhoneNumberVerifyCode(contact, code, std::move(onOk), std::move(onFail));
}

// Linking is finished here, so the popup closes. A prize goes on to the success part and closes
// later, through the wait-for-call button.
void SetPhoneNumberPopup::CodeAccepted() {
    if (currentMode == PhonePopupMode::CashReward)
        ShowRewardSuccessPart();
    else
        HideAndDestroy();
}

const ScreenSlots<SetPhoneNumberPopup>& SetPhoneNumberSlots() {
    using Slots = ScreenSlots<SetPhoneNumberPopup>;
    using D = SetPhoneNumberPopup;
    // One shared table, built on the first call. The "number" and "code" prefixes must match those
    // the builder passes to MakeInput.
    static const Slots slots(popup_inputs::Joined<Slots::Slot>(
        {
            Slots::Bind("backdrop", &D::__backGround),
            Slots::Bind("panel", &D::__panelRect),
            Slots::Bind("close", &D::__closeBtn),
            Slots::Bind("title", &D::_title),
            Slots::Bind("info", &D::_infoText),
            Slots::Bind("money_pattern", &D::_rewardMoneyPattern),
            Slots::Bind("number_part", &D::_setPhoneNumberPart),
            Slots::Bind("send", &D::_sendCodeBtn),
            Slots::Bind("code_part", &D::_setVerifyCodeSmsPart),
            Slots::Bind("code_info", &D::_infoSetVerifyCode_Txt),
            Slots::Bind("timer", &D::_sendVerifyCodeTimer),
            Slots::Bind("confirm", &D::_confirmVerifyCodeBtn),
            Slots::Bind("change", &D::_changePhoneNumberVerifyCodeBtn),
            Slots::Bind("success_part", &D::_rewardSuccessPart),
            Slots::Bind("success_text", &D::_infoRewardSuccessPart_Txt),
            Slots::Bind("success_number", &D::_PhoneNumber_Txt),
            Slots::Bind("wait_for_call", &D::_waitForCallBtn),
        },
        {popup_inputs::InputSlots<D>("number"), popup_inputs::InputSlots<D>("code")}));
    return slots;
}

void BuildSetPhoneNumberPopup(engine::GameObject& root) {
    root.AddComponent<engine::ui::RectTransform>();
    auto& popup = root.AddComponent<SetPhoneNumberPopup>();
    const BuiltSlots built =
        menu_screens::Build(root, SetPhoneNumberPopup::kScreenName, SetPhoneNumberSlots(), popup);
    using Type = engine::ui::InputField::ContentType;
    // The field takes at most 11 characters, the full length of a number in the "09" form.
    popup._setPhoneNumber_Input = &popup_inputs::MakeInput(built, "number", Type::PhoneNumber,
                                                           SetPhoneNumberPopup::kNumberLength);
    popup._sendVerifyCode_Input = &popup_inputs::MakeInput(built, "code", Type::IntegerNumber, 0);
}
