// One choice of provider for one ad request, made by the strategy interpreter and shared,
// unchanged, by the orchestrator and the provider it asks.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ads/domain/AdCreatives.h"
#include "ads/domain/AdIds.h"
#include "ads/domain/AdRewards.h"

namespace Ads::Domain {

class AdDecision {
public:
    AdDecision(AdProviderId providerId, std::string placementId, AdFormat format,
               std::string campaignId, std::string zoneKey, std::string decisionToken,
               std::optional<NativeAdCreative> nativeCreative,
               std::optional<RewardedAdCreative> rewardedCreative,
               std::vector<AdProviderId> fallbackChain,
               std::optional<AdRewardDecision> reward)
        : ProviderId(providerId), PlacementId(std::move(placementId)), Format(format),
          CampaignId(std::move(campaignId)), ZoneKey(std::move(zoneKey)),
          DecisionToken(std::move(decisionToken)), NativeCreative(std::move(nativeCreative)),
          RewardedCreative(std::move(rewardedCreative)), Reward(std::move(reward)),
          FallbackChain(std::move(fallbackChain)) {}

    const AdProviderId ProviderId;
    /// The placement asked for, not the policy entry it inherits; "" when none was given.
    const std::string PlacementId;
    const AdFormat Format;
    const std::string CampaignId;  ///< house ads only
    const std::string ZoneKey;     ///< the network's zone; "" for house ads
    /// 32 lower-case hex digits; every event of this decision carries it.
    const std::string DecisionToken;
    const std::optional<NativeAdCreative> NativeCreative;
    const std::optional<RewardedAdCreative> RewardedCreative;
    const std::optional<AdRewardDecision> Reward;
    /// The providers to try next, in order; never holds ProviderId.
    const std::vector<AdProviderId> FallbackChain;
};

using AdDecisionPtr = std::shared_ptr<const AdDecision>;

/// A fresh random id: 32 lower-case hex digits.
std::string NewAdGuid();

}  // namespace Ads::Domain
