// What the e-mail and phone popups share: a contact part and a code part, the send and confirm
// steps with the button held and the loading box up while a request runs, the five-minute code
// window with its countdown, and their own hide that keeps the popup for the next show.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/TextKeys.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "menus/PopupMenu.h"

class ContactCodePopup : public PopupMenu {
public:
    using Action = std::function<void()>;

    /// How long a sent code may be typed in.
    static constexpr std::int64_t kCodeWindowSeconds = 300;
    static constexpr float kToastSeconds = 2.0f;

    // Template data.
    engine::Ref<engine::ui::Text> _title;
    engine::Ref<engine::ui::Button> _sendCodeBtn;
    engine::Ref<engine::ui::InputField> _sendVerifyCode_Input;
    engine::Ref<engine::ui::Text> _sendVerifyCodeTimer;
    engine::Ref<engine::ui::Button> _confirmVerifyCodeBtn;

    /// End of the code's window, device UTC seconds.
    std::int64_t _endTime = 0;

    /// Hides every part.
    void SetDisableAllParts();
    /// Only the code part, with an empty code input and a fresh window.
    virtual void ShowVerifyCodePart();
    /// The countdown; back to the contact part once the window is over.
    void Update() override;
    /// Neither popup is set up by the base on its first frame.
    void Start() override {}
    /// Fades out, then runs the close action and switches the popup off for its next show; the
    /// destroy flag is ignored.
    void HideAnimation(bool destroy) override;

protected:
    /// The address or number part.
    virtual engine::GameObject* ContactPart() const = 0;
    virtual engine::GameObject* CodePart() const = 0;
    /// Every part the popup switches between.
    virtual std::vector<engine::GameObject*> Parts() const = 0;
    virtual engine::ui::InputField* ContactInput() const = 0;
    virtual engine::ui::Button* ChangeContactButton() const = 0;
    /// Where the trimmed contact of the last send is kept.
    virtual std::string& KeptContact() = 0;
    virtual std::optional<TextKey> ContactProblem(std::string_view contact) const = 0;
    virtual void RequestCode(const std::string& contact, Action onOk, Action onFail) = 0;
    virtual void CheckCode(const std::string& contact, const std::string& code, Action onOk,
                           Action onFail) = 0;
    /// After an accepted code: the popup closes.
    virtual void CodeAccepted() { HideAndDestroy(); }

    /// Only the contact part.
    void ShowContactPart();
    /// Comes to the front with the pop-in, keeps `onClose`, and binds the buttons; the close
    /// button hides the popup when `closable`, else it is hidden. The backdrop does nothing.
    void Open(Action onClose, bool closable);

private:
    void SendStep();
    void SubmitStep();
    /// A 2 s toast with the broken rule; true when there was one.
    static bool Refused(const std::optional<TextKey>& problem);
};
