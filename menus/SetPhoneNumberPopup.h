// The phone popup: links a mobile number to the game account with a texted code, or, for a
// winner of a real-world prize, takes and confirms the number support calls. Kept for the next
// show, like the e-mail popup.
#pragma once

#include <functional>

#include "menus/ContactCodePopup.h"
#include "menus/ScreenSlots.h"

/// What the phone number is asked for.
enum class PhonePopupMode { AccountVerification = 0, CashReward = 1 };

class SetPhoneNumberPopup : public ContactCodePopup {
public:
    static constexpr const char* kTemplateName = "SetPhoneNumberPopup";
    static constexpr const char* kScreenName = "set-phone";
    /// "09" and nine digits.
    static constexpr int kNumberLength = 11;

    PhonePopupMode currentMode = PhonePopupMode::AccountVerification;

    // Template data.
    engine::Ref<engine::GameObject> _setPhoneNumberPart;
    engine::Ref<engine::GameObject> _setVerifyCodeSmsPart;
    engine::Ref<engine::GameObject> _rewardSuccessPart;
    engine::Ref<engine::ui::Text> _infoText;
    engine::Ref<engine::GameObject> _rewardMoneyPattern;
    engine::Ref<engine::ui::InputField> _setPhoneNumber_Input;
    engine::Ref<engine::ui::Text> _infoSetVerifyCode_Txt;
    engine::Ref<engine::ui::Button> _changePhoneNumberVerifyCodeBtn;
    engine::Ref<engine::ui::Text> _infoRewardSuccessPart_Txt;
    engine::Ref<engine::ui::Text> _PhoneNumber_Txt;
    engine::Ref<engine::ui::Button> _waitForCallBtn;

    /// The trimmed number of the last send.
    std::string _inputPhoneNumberTxt;

    /// Opens, or opens again, for `mode`. A prize winner cannot close it before the number is
    /// confirmed.
    virtual void Show(PhonePopupMode mode, Action onClosePopup);
    void ShowSetPhoneNumberPart() { ShowContactPart(); }
    /// The code part, with the number it went to in its info line.
    void ShowVerifyCodePart() override;
    /// The prize's closing words with the number.
    void ShowRewardSuccessPart();

protected:
    engine::GameObject* ContactPart() const override { return _setPhoneNumberPart.Get(); }
    engine::GameObject* CodePart() const override { return _setVerifyCodeSmsPart.Get(); }
    std::vector<engine::GameObject*> Parts() const override;
    engine::ui::InputField* ContactInput() const override { return _setPhoneNumber_Input.Get(); }
    engine::ui::Button* ChangeContactButton() const override {
        return _changePhoneNumberVerifyCodeBtn.Get();
    }
    std::string& KeptContact() override { return _inputPhoneNumberTxt; }
    std::optional<TextKey> ContactProblem(std::string_view contact) const override;
    void RequestCode(const std::string& contact, Action onOk, Action onFail) override;
    void CheckCode(const std::string& contact, const std::string& code, Action onOk,
                   Action onFail) override;
    void CodeAccepted() override;
};

const ScreenSlots<SetPhoneNumberPopup>& SetPhoneNumberSlots();
void BuildSetPhoneNumberPopup(engine::GameObject& root);
