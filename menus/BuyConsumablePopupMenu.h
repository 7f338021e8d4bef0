// The purchase of a consumable pack with gems. Declared only with what the popup factory calls;
// built with the consumable popups work.
#pragma once

#include <functional>

#include "menus/ActionSlot.h"
#include "menus/PopupMenu.h"

class BuyConsumablePopupMenu : public PopupMenu {
public:
    using Action = std::function<void()>;

    static constexpr const char* kTemplateName = "BuyConsumablePopupMenu";

    /// Opens the purchase; fills `onSucces` with the action that closes it.
    virtual void Show(int /*consumableId*/, int /*countOfBuy*/, Action /*onConfirmBtnClick*/,
                      ActionSlot /*onSucces*/, Action /*onClosePopup*/) {}
};
