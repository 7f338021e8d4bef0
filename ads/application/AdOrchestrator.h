// The engine behind the ad facade: asks the strategy for a decision, asks the chosen provider
// for an ad, walks the fallback chain when it has none, holds one rewarded ad at a time, shows
// it with the feature's callbacks and requests the next one after every close. Every step is
// reported as an ad event and to analytics; campaign rewards are claimed on the way.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "ads/application/AdCampaignRewardTracker.h"
#include "ads/application/AdProviderRegistry.h"
#include "ads/application/AdRewardClaimService.h"
#include "ads/application/AdSessionTracker.h"
#include "ads/application/AdStrategyInterpreter.h"
#include "ads/domain/AdInterfaces.h"
#include "engine/time/TimedCalls.h"

namespace Ads::Application {

class AdOrchestrator {
public:
    using Callback = std::function<void()>;

    /// Each may be absent: the shared store, the shared reporter and the wallet's granter
    /// stand in. `seed` seeds the strategy's random source.
    AdOrchestrator(Domain::IAdConfigStore* configStore, Domain::IAdEventReporter* eventReporter,
                   std::shared_ptr<Domain::IAdRewardGranter> rewardGranter,
                   std::optional<unsigned> seed = std::nullopt);
    ~AdOrchestrator();
    AdOrchestrator(const AdOrchestrator&) = delete;
    AdOrchestrator& operator=(const AdOrchestrator&) = delete;

    /// Called once by the facade after construction: seeds the trackers from the policy.
    void Initialize(const Domain::NativeAdViewTargets& nativeTargets);
    /// Puts a newly parsed policy into effect.
    void ApplyConfig(Domain::AdPlatformConfigPtr config);

    /// A rewarded ad is held, for whatever placement.
    bool IsRewardedReady() const { return !_rewardedRequestId.empty(); }
    bool IsRewardedReadyFor(const std::string& placementId) const;

    void RequestRewarded(const std::string& placementId) { RequestRewarded(placementId, nullptr); }
    /// Drops the held ad and requests a new one. `onSettled` runs once, when this request has
    /// filled or nothing could fill it; a waiter it replaces is settled at once, with nothing
    /// held for it.
    void RequestRewarded(const std::string& placementId, Callback onSettled);
    /// Shows the held ad, or requests one and reports a problem.
    void ShowRewarded(const std::string& placementId, const std::string& analyticsPlacement, Callback onWatched,
                      Callback onSkipped, Callback onProblem);

    AdProviderRegistry& Registry() { return _registry; }
    AdSessionTracker& SessionTracker() { return _sessionTracker; }

private:
    struct Attempt;
    struct ShowState;

    void TryRequestRewarded(const std::string& placementId, const Domain::AdDecisionPtr& previous,
                            std::size_t nextFallbackIndex, std::uint64_t generation);
    void OnRewardedLoaded(const std::shared_ptr<Attempt>& attempt, const std::string& requestId);
    void OnRewardedFailed(const std::shared_ptr<Attempt>& attempt, const std::string& error);
    void NotifyRewardedSettled(std::uint64_t generation);
    void PurgeUnservableRewarded();
    void DropHeldRewarded();
    void GrantOnce(const std::shared_ptr<ShowState>& show);
    void OnShowClosed(const std::shared_ptr<ShowState>& show, Domain::RewardedCompletionState state);
    void OnShowFailed(const std::shared_ptr<ShowState>& show, const std::string& message);
    /// Runs `onExpiry` after `seconds` of real time while the orchestrator lives.
    void StartTimeout(double seconds, std::function<void()> onExpiry);
    /// Runs a feature's callback; false when the orchestrator did not survive it.
    bool RunAndSurvive(const Callback& callback);
    void Report(Domain::AdEventType type, Domain::AdFormat format, Domain::AdProviderId provider,
                const std::string& placement, const std::string& campaignId, const std::string& token);

    Domain::IAdConfigStore& _configStore;
    AdProviderRegistry _registry;
    AdSessionTracker _sessionTracker;
    AdCampaignRewardTracker _campaignRewardTracker;
    AdStrategyInterpreter _strategy;
    std::shared_ptr<Domain::IAdRewardGranter> _granter;
    Domain::IAdEventReporter* _events;
    AdRewardClaimService _rewardClaims;
    Domain::NativeAdViewTargets _nativeTargets;

    std::string _rewardedRequestId;
    Domain::AdDecisionPtr _rewardedDecision;
    std::shared_ptr<Domain::IRewardedAdProvider> _rewardedProvider;
    /// The waiter of the latest request, with the placement it waits for and its generation.
    Callback _rewardedRequestSettled;
    std::string _settlePlacementId;
    std::uint64_t _rewardedGeneration = 0;

    engine::TimedCalls& _timers;
    /// Provider answers and timers that arrive after the orchestrator is gone find it expired.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace Ads::Application
