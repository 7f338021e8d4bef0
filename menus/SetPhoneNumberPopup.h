// The phone number popup. Declared only with what the popup factory calls; built with the account
// popups work.
#pragma once

#include <functional>

#include "menus/PopupMenu.h"

/// What the phone number is asked for.
enum class PhonePopupMode { AccountVerification = 0, CashReward = 1 };

class SetPhoneNumberPopup : public PopupMenu {
public:
    using Action = std::function<void()>;

    static constexpr const char* kTemplateName = "SetPhoneNumberPopup";

    /// Opens, or opens again, the phone link for `mode`.
    virtual void Show(PhonePopupMode /*mode*/, Action /*onClosePopup*/) {}
};
