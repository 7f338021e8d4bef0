// The e-mail popup: the player types an address, gets a code mailed to it and types the code
// to link the address to the game account. Kept for the next show: it opens again in the part,
// with the texts and the countdown, it was hidden in.
#pragma once

#include <functional>

#include "menus/ContactCodePopup.h"
#include "menus/ScreenSlots.h"

class SetEmailPopup : public ContactCodePopup {
public:
    static constexpr const char* kTemplateName = "SetEmailPopup";
    static constexpr const char* kScreenName = "set-email";
    static constexpr int kMaxAddressLength = 64;

    // Template data.
    engine::Ref<engine::GameObject> _setEmailPart;
    engine::Ref<engine::GameObject> _setVerifyCodeEmailPart;
    engine::Ref<engine::ui::InputField> _setEmail_Input;
    engine::Ref<engine::ui::Button> _changeEmailverifyCode;

    /// The trimmed address of the last send.
    std::string _inputEmailTxt;

    /// Opens, or opens again; the close button hides it and then runs `onClosePopup`.
    virtual void Show(Action onClosePopup);
    void ShowSetEmailPart() { ShowContactPart(); }

protected:
    engine::GameObject* ContactPart() const override { return _setEmailPart.Get(); }
    engine::GameObject* CodePart() const override { return _setVerifyCodeEmailPart.Get(); }
    std::vector<engine::GameObject*> Parts() const override;
    engine::ui::InputField* ContactInput() const override { return _setEmail_Input.Get(); }
    engine::ui::Button* ChangeContactButton() const override {
        return _changeEmailverifyCode.Get();
    }
    std::string& KeptContact() override { return _inputEmailTxt; }
    std::optional<TextKey> ContactProblem(std::string_view contact) const override;
    void RequestCode(const std::string& contact, Action onOk, Action onFail) override;
    void CheckCode(const std::string& contact, const std::string& code, Action onOk,
                   Action onFail) override;
};

const ScreenSlots<SetEmailPopup>& SetEmailSlots();
void BuildSetEmailPopup(engine::GameObject& root);
