// The e-mail account popup. Declared only with what the popup factory calls; built with the account
// popups work.
#pragma once

#include <functional>

#include "menus/PopupMenu.h"

class SetEmailPopup : public PopupMenu {
public:
    using Action = std::function<void()>;

    static constexpr const char* kTemplateName = "SetEmailPopup";

    /// Opens, or opens again, the e-mail link.
    virtual void Show(Action /*onClosePopup*/) {}
};
