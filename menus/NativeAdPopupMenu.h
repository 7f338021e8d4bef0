// The native-ad popup, a scene object shown again for every ad. Declared only with what the popup
// factory calls; built with the native-ad popups work.
#pragma once

#include <functional>
#include <string_view>

#include "menus/PopupMenu.h"

class NativeAdPopupMenu : public PopupMenu {
public:
    using Action = std::function<void()>;

    static constexpr const char* kTemplateName = "NativeAdPopupMenu";

    /// Shows the ad's texts; `onClick` reports a click.
    virtual void Show(std::string_view /*title*/, std::string_view /*description*/,
                      std::string_view /*callToAction*/, Action /*onClick*/,
                      Action /*onClosePopup*/) {}
};
