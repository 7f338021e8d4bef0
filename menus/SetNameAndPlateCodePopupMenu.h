// The name and plate popup. Declared only with what the popup factory calls; built with the name
// and plate popups work.
#pragma once

#include <functional>

#include "menus/PopupMenu.h"

class SetNameAndPlateCodePopupMenu : public PopupMenu {
public:
    using Action = std::function<void()>;

    static constexpr const char* kTemplateName = "SetNameAndPlateCodePopupMenu";

    /// Opens the name and plate; `onSuccess` runs once they are saved.
    virtual void Show(Action /*onSuccess*/, Action /*onClosePopup*/) {}
};
