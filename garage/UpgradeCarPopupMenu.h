// The upgrade popup: the next level of a car's upgrade, or its top level reached. Declared only
// with what the popup factory calls; built with the garage work.
#pragma once

#include <functional>

#include "menus/ActionSlot.h"
#include "menus/PopupMenu.h"

enum class UpgradeType;
class UpgradeCarPopupMenu : public PopupMenu {
public:
    using Action = std::function<void()>;

    static constexpr const char* kTemplateName = "UpgradeCarPopupMenu";

    /// Opens the purchase of the next level; fills `onSuccessUpgrade` with the action that shows
    /// the success and closes it.
    virtual void ShowUpgradeDialog(UpgradeType /*upgradeType*/, int /*selectedUpgradeLevel*/,
                                   int /*upgradeAmount*/, bool /*isSetAd*/,
                                   Action /*confirmBtnClick*/, ActionSlot /*onSuccessUpgrade*/,
                                   Action /*onClosePopup*/, Action /*AdBtnClick*/) {}
    /// Shows that the upgrade is at its top level.
    virtual void ShowDoneUpgradeDialog(UpgradeType /*upgradeType*/, int /*selectedUpgradeLevel*/,
                                       Action /*onClosePopup*/) {}
};
