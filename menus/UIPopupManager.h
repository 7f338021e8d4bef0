// The popup factory. Declared only with the wallet's shortfall dialogs and flying icons; built
// with the menu work.
#pragma once

#include <functional>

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
};
