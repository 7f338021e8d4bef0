// The rating popup. Declared only with what the popup factory calls; built with the settings popups
// work.
#pragma once

#include <functional>

#include "menus/PopupMenu.h"

class RatingPopupMenu : public PopupMenu {
public:
    using Action = std::function<void()>;

    static constexpr const char* kTemplateName = "RatingPopupMenu";

    /// Asks for a rating.
    virtual void Show(Action /*onClosePopup*/) {}
};
