// The driver choice. Declared only with what the popup factory calls; built with the garage work.
#pragma once

#include <functional>

#include "menus/PopupMenu.h"

class SelectDriverPopup : public PopupMenu {
public:
    using Action = std::function<void()>;

    static constexpr const char* kTemplateName = "SelectDriverPopup";

    /// Opens the drivers with the one set now.
    virtual void Show(int /*setedDriverID*/, Action /*onClosePopup*/) {}
};
