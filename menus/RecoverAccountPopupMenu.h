// The account recovery popup. Declared only with what the popup factory calls; built with the
// account popups work.
#pragma once

#include <functional>

#include "menus/PopupMenu.h"

class RecoverAccountPopupMenu : public PopupMenu {
public:
    using Action = std::function<void()>;

    static constexpr const char* kTemplateName = "RecoverAccountPopupMenu";

    /// Offers the progress of the server account found.
    virtual void ShowPopup(int /*userID*/, int /*missionSwitchs*/, int /*coins*/, int /*gems*/,
                           Action /*onClosePopup*/) {}
};
