// The popup of a grant from the server's admin. Declared only with what the popup factory calls;
// built with the admin grant popups work.
#pragma once

#include <functional>
#include <string_view>

#include "menus/PopupMenu.h"

class AdminGrantDataPopupMenu : public PopupMenu {
public:
    using Action = std::function<void()>;

    static constexpr const char* kTemplateName = "AdminGrantDataPopupMenu";

    /// Shows the grant and its message.
    virtual void Show(int /*gems*/, int /*coins*/, int /*money*/, std::string_view /*adminMessage*/,
                      Action /*onConfirmBtnClick*/, Action /*onClosePopup*/) {}
};
