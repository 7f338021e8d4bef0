// The settings popup. Declared only with what the popup factory calls; built with the settings
// popups work.
#pragma once

#include <functional>

#include "menus/PopupMenu.h"

class SettingPopupMenu : public PopupMenu {
public:
    using Action = std::function<void()>;

    static constexpr const char* kTemplateName = "SettingPopupMenu";

    /// Opens the settings.
    virtual void Show(Action /*onClosePopup*/) {}
    /// Refreshes the account links shown.
    virtual void UpdateSettingPopup() {}
};
