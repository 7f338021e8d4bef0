// The free coins gift and its dialog.
#include "menus/FreeCoinsReward.h"

#include <string>

#include "core/GameManager.h"
#include "core/Texts.h"
#include "menus/MenuPoints.h"
#include "menus/UIPopupManager.h"

namespace free_coins_reward {

// Credits the gift first and then announces it, so the coins do not depend on the dialog being
// shown. The last callback runs when the dialog closes and starts the icons' flight; it looks up
// both managers again because they may be gone by then.
void Pay(int coins, std::string_view itemId, TopCanvasMode mode) {
    if (GameManager::Instance)
        GameManager::Instance->AddCoinKeepingHudUntilCollect(coins, "OthersReward", itemId);
    if (!UIPopupManager::Instance) return;
    UIPopupManager::Instance->ShowDialogPublic(
        false, Texts::Get("reward_title"), std::to_string(coins) + Texts::Get("free_coins_line"),
        "", "coinShop_1_image", Texts::Get("enjoy_it"), "btn_coin_icon", nullptr, "", nullptr,
        [] {
            // The held counter shows the coins as they arrive.
            if (!UIPopupManager::Instance || !UIManager::Instance) return;
            // The number of icons is fixed: a gift of 500 coins also sends 20, from the world
            // origin's place on screen.
            UIPopupManager::Instance->ShowCollectResource(
                ResourceType::Coin, kIcons, menu_points::WorldToScreen({0, 0, 0}),
                UIManager::Instance->GetActiveResourceViewrPos(ResourceType::Coin), kIconSpread);
        },
        UIManager::MainMenus::None, nullptr, true, false, mode);
}

}  // namespace free_coins_reward
