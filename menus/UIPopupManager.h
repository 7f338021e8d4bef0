// The popup factory. Declared only with the wallet's shortfall dialogs, the flying icons, the
// generic dialog the backend client shows and the dialog icon table; built with the menu work.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Vector.h"
#include "menus/ResourceRewardData.h"
#include "menus/ResourceType.h"
#include "menus/TopCanvasMode.h"
#include "menus/UIManager.h"

class UIPopupManager : public engine::Component {
public:
    static inline engine::Ref<UIPopupManager> Instance;

    /// The generic dialog, at once or through the overlay queue (inQueue). Empty texts and
    /// actions leave their parts out; onClose runs however the dialog is closed.
    virtual void ShowDialogPublic(bool /*inQueue*/, std::string_view /*title*/,
                                  std::string_view /*subTitle*/, std::string_view /*description*/,
                                  std::string_view /*imageName*/, std::string_view /*okText*/,
                                  std::string_view /*okImageName*/, std::function<void()> /*onOk*/,
                                  std::string_view /*cancelText*/,
                                  std::function<void()> /*onCancel*/,
                                  std::function<void()> /*onClose*/,
                                  UIManager::MainMenus /*showInMenu*/,
                                  std::function<void()> /*onShown*/, bool /*backgroundCloses*/,
                                  bool /*patternLook*/, TopCanvasMode /*topCanvasMode*/) {}

    /// The not-enough-coins dialog offering the exchange for gemNeededForCoins gems.
    virtual void ShowIsMinCoinsDialog(int /*gemNeededForCoins*/,
                                      std::function<void()> /*OnConfirmBtnClick*/) {}
    /// The not-enough-gems dialog whose confirmation leads to the shop.
    virtual void ShowIsMinGemsDialog(std::function<void()> /*OnConfirmBtnClick*/) {}
    /// The not-enough-money dialog whose confirmation leads to the shop.
    virtual void ShowIsMinMoneyDialog(std::function<void()> /*OnConfirmBtnClick*/) {}
    /// count icons of the resource flying from startPoint to endPoint (screen pixels; the offset
    /// in menu world units), and the count-up of its counter.
    virtual void ShowCollectResource(ResourceType /*resourceType*/, int /*count*/,
                                     engine::Vector3 /*startPoint*/, engine::Vector3 /*endPoint*/,
                                     float /*randomOfsetInStartPos*/) {}
    /// One flight per request and one count-up per resource type.
    virtual void ShowCollectResources(
        const std::vector<ResourceCollectAnimationRequest>& /*requests*/) {}
    /// The sprite of a dialog icon by its name in the icon table; empty when the table lacks it.
    virtual std::string getDialogMenuSp(std::string_view /*name*/) { return {}; }
};
