// The popup factory. Declared only with the wallet's shortfall dialogs, flying icons and the
// dialog icon table; built with the menu work.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Vector.h"
#include "menus/ResourceType.h"

class UIPopupManager : public engine::Component {
public:
    static inline engine::Ref<UIPopupManager> Instance;

    /// The not-enough-coins dialog offering the exchange for gemNeededForCoins gems.
    virtual void ShowIsMinCoinsDialog(int /*gemNeededForCoins*/,
                                      std::function<void()> /*OnConfirmBtnClick*/) {}
    /// The not-enough-gems dialog whose confirmation leads to the shop.
    virtual void ShowIsMinGemsDialog(std::function<void()> /*OnConfirmBtnClick*/) {}
    /// The not-enough-money dialog whose confirmation leads to the shop.
    virtual void ShowIsMinMoneyDialog(std::function<void()> /*OnConfirmBtnClick*/) {}
    /// count icons of the resource flying from startPoint to endPoint (world points).
    virtual void ShowCollectResource(ResourceType /*resourceType*/, int /*count*/,
                                     engine::Vector3 /*startPoint*/, engine::Vector3 /*endPoint*/,
                                     float /*randomOfsetInStartPos*/) {}
    /// The sprite of a dialog icon by its name in the icon table; empty when the table lacks it.
    virtual std::string getDialogMenuSp(std::string_view /*name*/) { return {}; }
};
