// The notice of a car still locked by switches. Declared only with what the popup factory calls;
// built with the garage work.
#pragma once

#include <functional>

#include "menus/PopupMenu.h"

class CarIsLockPopupMenu : public PopupMenu {
public:
    using Action = std::function<void()>;

    static constexpr const char* kTemplateName = "CarIsLockPopupMenu";

    /// Shows how many switches open the car.
    virtual void Show(int /*carSwitchNeedToOpen*/, Action /*onClosePopup*/) {}
};
