// The offer to start a run after a rewarded ad. Declared only with what the popup factory calls;
// built with the consumable popups work.
#pragma once

#include <functional>

#include "menus/PopupMenu.h"

class StartWithAdPopupmenu : public PopupMenu {
public:
    using Action = std::function<void()>;

    static constexpr const char* kTemplateName = "StartWithAdPopupmenu";

    /// Opens the offer.
    virtual void Show(Action /*onConfirmAdBtnClick*/, Action /*onSkipBtnClick*/,
                      Action /*onClosePopup*/) {}
};
