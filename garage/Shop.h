// The shop. Declared only with what the save layer, the wallet, the applied configuration and
// the menu shell use; the shop itself is built with the garage and economy work.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/json/Record.h"

/// One catalogue entry of the shop.
struct ShopItemData {
    std::string productID;
    int isEnable = 0;  ///< 1 = enabled
    int price = 0;
    int gemAmount = 0;
    int coinAmount = 0;
    int moneyAmount = 0;
};
JADDE_RECORD(ShopItemData, productID, isEnable, price, gemAmount, coinAmount, moneyAmount)

/// The kind of a shop item.
enum class ShopItemType {
    CoinItem = 0,
    GemItem = 1,
    CoinAndGemItem = 2,
    MoneyItem = 3,
    SpecialItem = 4
};

class Shop : public engine::Component {
public:
    static inline engine::Ref<Shop> Instance;

    /// The server's record that decides whether the shop is enabled for a build.
    struct ShopEnablingData {
        std::string v;
        std::string s;
        int enable = 0;
        std::string priority_enabling;
    };

    /// Whether the shop, and with it rewarded ads, is enabled in this build and configuration.
    bool ShopIsEnable = false;

    /// Reloads the catalogue the save layer holds.
    virtual void RefreshShopItemsFromSavedConfigs() {}
    /// Applies the stored shop-enabling record.
    virtual void CheckForEnablingShop() {}
    /// Shows the shop screen on a category (0 is the first); the menu shell sets its menu first.
    virtual void OpenShop(int /*categoryIndex*/) {}
};
JADDE_RECORD(Shop::ShopEnablingData, v, s, enable, priority_enabling)
