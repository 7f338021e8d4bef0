/*
 * Turns a reward payload into popup lines and wallet credits. A payload without currency, or a
 * missing game manager, ends the call before either. The popup is handed its lines first and the
 * wallet is credited afterwards, from the payload rather than from those lines.
 */
#include "ads/application/GameManagerAdRewardGranter.h"

#include <vector>

#include "core/GameManager.h"
#include "menus/ResourceRewardData.h"
#include "menus/UIPopupManager.h"

namespace Ads::Application {

void GameManagerAdRewardGranter::Grant(const Domain::AdRewardPayload& payload, std::string_view source,
                                       std::string_view sourceItemId) {
    if (!payload.HasCurrency() || !GameManager::Instance) return;
    constexpr float kStartOffset = 0.2f;
    std::vector<ResourceRewardData> lines;
    if (payload.Coins > 0) lines.emplace_back(ResourceType::Coin, payload.Coins, payload.Coins, kStartOffset);
    if (payload.Gems > 0) lines.emplace_back(ResourceType::Gem, payload.Gems, payload.Gems, kStartOffset);
    // The popup is optional: without its manager the credits below still run.
    if (UIPopupManager::Instance) UIPopupManager::Instance->ShowCollectedAdReward(std::move(lines));
    const std::string_view itemType = source.empty() ? "AdOffer" : source;
    const std::string_view itemId = sourceItemId.empty() ? "Unknown" : sourceItemId;
    GameManager& root = *GameManager::Instance;
    if (payload.Coins > 0) root.AddCoinKeepingHudUntilCollect(payload.Coins, itemType, itemId);
    if (payload.Gems > 0) root.AddGemKeepingHudUntilCollect(payload.Gems, itemType, itemId);
}

}  // namespace Ads::Application
