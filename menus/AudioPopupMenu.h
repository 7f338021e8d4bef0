// The sound settings popup. Declared only with what the in-level pause menu and the popup
// factory call; built with the settings popups.
#pragma once

#include <functional>

#include "menus/PopupMenu.h"

class AudioPopupMenu : public PopupMenu {
public:
    static constexpr const char* kTemplateName = "AudioPopupMenu";

    /// Opens the popup; `onClose` runs when it closes.
    virtual void Show(std::function<void()> /*onClose*/) {}
};
