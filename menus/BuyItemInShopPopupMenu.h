// The confirmation of a shop item bought with gems. Declared only with what the popup factory
// calls; built with the shop popups work.
#pragma once

#include <functional>
#include <string_view>

#include "garage/Shop.h"
#include "menus/PopupMenu.h"

class BuyItemInShopPopupMenu : public PopupMenu {
public:
    using Action = std::function<void()>;

    static constexpr const char* kTemplateName = "BuyItemInShopPopupMenu";

    /// Opens the confirmation of the item.
    virtual void Show(std::string_view /*itemTitle*/, ShopItemType /*shopItemType*/,
                      std::string_view /*imageName*/, int /*amountGem*/,
                      Action /*onConfirmbtnClick*/, int /*coins*/, int /*gems*/,
                      Action /*onClosePopup*/) {}
};
