// The consumables panel before a run. Declared only with what the popup factory calls; built with
// the consumable popups work.
#pragma once

#include <functional>

#include "menus/PopupMenu.h"

class ShowConsumablePopUpMenu : public PopupMenu {
public:
    using Action = std::function<void()>;

    static constexpr const char* kTemplateName = "ShowConsumablePopUpMenu";

    /// Opens the panel.
    virtual void Show(Action /*onClosePopup*/) {}
};
