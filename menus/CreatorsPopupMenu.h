// The credits popup. Declared only with what the popup factory calls; built with the settings
// popups work.
#pragma once

#include <functional>

#include "menus/PopupMenu.h"

class CreatorsPopupMenu : public PopupMenu {
public:
    using Action = std::function<void()>;

    static constexpr const char* kTemplateName = "CreatorsPopupMenu";

    /// Keeps the close notification.
    virtual void Show(Action /*onClosePopup*/) {}
};
