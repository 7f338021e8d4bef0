// The wheel-of-fortune popup. Declared only with what the popup factory calls; built with the
// wheel-of-fortune work.
#pragma once

#include <functional>

#include "menus/PopupMenu.h"

class WheelOfFortunePopupMenu : public PopupMenu {
public:
    using Action = std::function<void()>;

    static constexpr const char* kTemplateName = "WheelOfFortunePopupMenu";

    /// Opens the wheel.
    virtual void Show(Action /*onClosePopup*/) {}
};
