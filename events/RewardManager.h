// Event rewards. Declared only with what the data sync sends and applies and the home screen's
// event card shows; built with the events work.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/Component.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

/// One reward of a leaderboard rank; defined with the events work.
struct LeaderBoardReward;

class RewardManager : public engine::Component {
public:
    static inline engine::Ref<RewardManager> Instance;

    /// The collected event-reward ids as one text for "Collected_event_reward_ids"; empty for none.
    virtual std::string GetCollectedVirtualRewardIdsForSendServer() { return {}; }
    /// Takes the reply's "reward_items" array.
    virtual void DeserializeVirtualRewardItems(const nlohmann::ordered_json& /*rewardItems*/) {}
    /// Shows the rewards that are pending once a sync has been applied.
    virtual void TryShowPendingVirtualRewardsAfterSync() {}
    /// The reward of a rank the cards show; none when the rank has no reward.
    virtual const LeaderBoardReward* GetShowLeaderBoardReward(int /*rank*/) { return nullptr; }
    /// Fills a rank's icon and text with the reward; nothing for none.
    virtual void SetRewardUI(const LeaderBoardReward* /*reward*/, engine::ui::Image* /*icon*/,
                             engine::ui::Text* /*text*/) {}
};
