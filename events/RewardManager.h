// Event rewards. Declared only with what the data sync sends and applies; built with the events
// work.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/Component.h"

class RewardManager : public engine::Component {
public:
    static inline engine::Ref<RewardManager> Instance;

    /// The collected event-reward ids as one text for "Collected_event_reward_ids"; empty for none.
    virtual std::string GetCollectedVirtualRewardIdsForSendServer() { return {}; }
    /// Takes the reply's "reward_items" array.
    virtual void DeserializeVirtualRewardItems(const nlohmann::ordered_json& /*rewardItems*/) {}
    /// Shows the rewards that are pending once a sync has been applied.
    virtual void TryShowPendingVirtualRewardsAfterSync() {}
};
