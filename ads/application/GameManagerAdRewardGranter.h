// Pays a campaign reward into the wallet and queues the ad-reward popup whose collect animation
// releases the top bar's counters.
#pragma once

#include "ads/domain/AdInterfaces.h"

namespace Ads::Application {

class GameManagerAdRewardGranter final : public Domain::IAdRewardGranter {
public:
    /// Coins and gems only; a payload of extras alone pays nothing and opens no popup.
    void Grant(const Domain::AdRewardPayload& payload, std::string_view source,
               std::string_view sourceItemId) override;
};

}  // namespace Ads::Application
