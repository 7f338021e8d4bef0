// Turns a wish for an ad at a placement into a decision: which provider to ask with which zone,
// which house-ad campaign and creative, which reward offer, and whom to try next. Applies the
// placement's strategy, its frequency caps, the provider switches and the fallback list.
#pragma once

#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "ads/application/AdCampaignRewardTracker.h"
#include "ads/application/AdSessionTracker.h"
#include "ads/domain/AdInterfaces.h"

namespace Ads::Application {

class AdStrategyInterpreter {
public:
    /// The random source is seeded once; tests give a seed to replay a sequence.
    AdStrategyInterpreter(AdSessionTracker& tracker, Domain::IAdConfigStore& store,
                          AdCampaignRewardTracker& rewardTracker,
                          std::mt19937::result_type seed = std::random_device{}());

    /// None when nothing may or can be shown.
    Domain::AdDecisionPtr Decide(const std::string& placementId);
    /// The first usable provider at or after `fallbackIndex` of the previous decision's chain,
    /// with its position.
    std::optional<std::pair<Domain::AdDecisionPtr, std::size_t>> DecideFallback(
        const std::string& placementId, const Domain::AdDecisionPtr& previous, std::size_t fallbackIndex);

private:
    using Placement = Domain::AdPlacementConfig;
    using ProviderList = std::vector<Domain::AdProviderId>;

    Domain::AdDecisionPtr DecidePriority(const std::string& placementId, const Placement& placement,
                                         const Domain::AdStrategyConfig& strategy);
    const Domain::AdStrategyEntry* SelectEntry(const std::string& placementId, const Domain::AdStrategyConfig& strategy);
    static ProviderList BuildFallbackList(const Domain::AdStrategyEntry& chosen, const Placement& placement,
                                          const Domain::AdStrategyConfig& strategy);
    Domain::AdDecisionPtr DecideWithFallbackList(const std::string& placementId, const Placement& placement,
                                                 std::optional<Domain::AdProviderId> skip,
                                                 const ProviderList& fallback);
    static std::optional<std::string> ResolveCampaignPool(const Placement& placement, Domain::AdProviderId provider);
    Domain::AdDecisionPtr BuildDecision(const std::string& placementId, const Placement& placement,
                                        Domain::AdProviderId provider, std::optional<std::string> pool,
                                        const ProviderList& fallback);
    const Domain::NativeCampaignConfig* PickNativeCampaign(const std::optional<std::string>& pool);
    const Domain::RewardedCampaignConfig* PickRewardedCampaign(const std::optional<std::string>& pool);
    template <class Campaign>
    const Campaign* PickCampaign(const std::vector<Campaign>* pool, bool (*hasMedia)(const Campaign&));
    Domain::AdRewardEligibility EvaluateOffer(const std::string& campaignId,
                                              const std::shared_ptr<const Domain::AdRewardOffer>& offer) const;
    std::optional<Domain::AdRewardDecision> BuildRewardDecision(
        const std::string& campaignId, const std::shared_ptr<const Domain::AdRewardOffer>& offer) const;
    Domain::AdDecisionPtr BuildLegacyDecision(const std::string& placementId);
    static Placement BuildSyntheticPlacement(const std::string& placementId);
    bool IsFillable(Domain::AdProviderId provider, const std::optional<std::string>& pool) const;

    AdSessionTracker& _tracker;
    AdCampaignRewardTracker& _rewardTracker;
    Domain::IAdConfigStore& _configStore;
    std::mt19937 _rng;
};

}  // namespace Ads::Application
