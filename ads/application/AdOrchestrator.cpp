/*
 * Runs a rewarded ad from decision to reward: a request walks from provider to provider until one
 * fills, the fill is held, and a show takes it out, pays the reward and starts the next request.
 * Provider answers and timers may come late or twice, so each request attempt and each show has a
 * shared state object whose flags decide which answer counts. A generation number, raised by every
 * new request, tells the current request from superseded ones. Feature callbacks may call back in
 * or destroy the orchestrator, so state is updated before they run and the alive token is checked
 * before members are used afterwards.
 */
#include "ads/application/AdOrchestrator.h"

#include <exception>

#include "ads/application/GameManagerAdRewardGranter.h"
#include "ads/infrastructure/AdAnalyticsBridge.h"
#include "ads/infrastructure/AdEventReporter.h"
#include "ads/infrastructure/DefaultAdConfigStore.h"
#include "core/DebugCanvas.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/platform/Services.h"

namespace Ads::Application {

using namespace Ads::Domain;
using Analytics = Ads::Infrastructure::AdAnalyticsBridge;

namespace {

// Marks an attempt that came from the strategy's own choice and not from the fallback chain; the
// largest size_t cannot be a real chain position.
constexpr std::size_t kFirstDecision = static_cast<std::size_t>(-1);

std::string Name(AdProviderId id) { return std::string(AdProviderTitle(id)); }
std::string Shown(bool value) { return value ? "True" : "False"; }

// An empty placement id means the default rewarded placement. The entry points apply this first,
// so comparisons and reports work with a real id.
std::string OrDefault(const std::string& placementId) {
    return placementId.empty() ? std::string(AdPlacementIds::RewardedDefault) : placementId;
}

/// Seconds of real time a provider has to answer a load, and to start showing.
double LoadTimeoutSeconds() {
    return engine::Settings::Current().GetDouble("ads.rewarded_load_timeout_seconds", 30.0);
}
double ShowTimeoutSeconds() {
    return engine::Settings::Current().GetDouble("ads.rewarded_show_timeout_seconds", 60.0);
}

}  // namespace

/// One provider request of a rewarded request: answered once, by the provider or the time-out.
struct AdOrchestrator::Attempt {
    // Shared by the load timer and both provider callbacks. Whichever comes first sets `answered`,
    // and the others then do nothing.
    std::string placementId;
    AdDecisionPtr first;     ///< the request's first decision
    AdDecisionPtr decision;  ///< this attempt's
    std::size_t position = kFirstDecision;  ///< where in the first decision's chain it came from
    std::uint64_t generation = 0;
    /// Weak: the provider keeps this attempt's callbacks until it answers.
    std::weak_ptr<IRewardedAdProvider> provider;
    bool answered = false;

    // The first decision leads to index 0 of the chain, and a fallback found at position 2 leads
    // to index 3, so the walk goes on behind the entry that failed.
    std::size_t NextFallbackIndex() const { return position == kFirstDecision ? 0 : position + 1; }
};

/// One shown rewarded ad, kept by the callbacks of its show.
struct AdOrchestrator::ShowState {
    AdDecisionPtr decision;
    std::string reportPlacementId;
    std::string analyticsPlacement;
    Callback onWatched, onSkipped, onProblem;
    bool granted = false;
    bool started = false;   ///< the provider said anything at all
    bool finished = false;  ///< closed, failed or timed out: later answers are ignored
};

// The initializers follow the member order in the header, which matters: the strategy and the
// claim service take references or pointers to members built before them. The engine must already
// be running, because its preferences and timers are fetched here.
AdOrchestrator::AdOrchestrator(IAdConfigStore* configStore, IAdEventReporter* eventReporter,
                               std::shared_ptr<IAdRewardGranter> rewardGranter, std::optional<unsigned> seed)
    : _configStore(configStore ? *configStore : Infrastructure::DefaultAdConfigStore::Instance()),
      _campaignRewardTracker(&engine::Engine::Current().preferences()),
      _strategy(_sessionTracker, _configStore, _campaignRewardTracker, seed ? *seed : std::random_device{}()),
      _granter(rewardGranter ? std::move(rewardGranter) : std::make_shared<GameManagerAdRewardGranter>()),
      _events(eventReporter ? eventReporter : &Infrastructure::AdEventReporter::Instance()),
      _rewardClaims(_campaignRewardTracker, _granter.get(), _events),
      _timers(engine::Engine::Current().timedCalls()) {}

// `_alive` is the last member and so the first destroyed, which makes the token expire before any
// other member goes away.
AdOrchestrator::~AdOrchestrator() = default;

void AdOrchestrator::Initialize(const NativeAdViewTargets& nativeTargets) {
    _nativeTargets = nativeTargets;
    _sessionTracker.SeedFromConfig(_configStore.Current().get());
    _campaignRewardTracker.SeedFromConfig(_configStore.Current().get());
}

// The store is replaced first because the trackers and the purge read the policy back from it;
// `config` itself is empty after the move. The purge comes last and tests the held ad against the
// new policy.
void AdOrchestrator::ApplyConfig(AdPlatformConfigPtr config) {
    _configStore.Replace(std::move(config));
    _sessionTracker.SeedFromConfig(_configStore.Current().get());
    _campaignRewardTracker.SeedFromConfig(_configStore.Current().get());
    PurgeUnservableRewarded();
}

// Acts only under a remote policy. The waiter of a running request is left alone, since only the
// held ad is dropped.
void AdOrchestrator::PurgeUnservableRewarded() {
    if (!_configStore.HasRemotePolicy() || !_rewardedDecision) return;
    if (_configStore.IsPlacementServeEnabled(_rewardedDecision->PlacementId)) return;
    DebugCanvas::AddNv("RW purge hidden/unservable placement=" + _rewardedDecision->PlacementId);
    DropHeldRewarded();
}

// The three fields describe one held ad and are cleared together; a request id left behind would
// make IsRewardedReady report an ad that cannot be shown.
void AdOrchestrator::DropHeldRewarded() {
    _rewardedRequestId.clear();
    _rewardedDecision.reset();
    _rewardedProvider.reset();
}

// An ad held for another placement can serve this one only when this one has no explicit entry and
// both ids look up to the same enabled entry. A placement with its own entry accepts only an ad
// requested under its own id.
bool AdOrchestrator::IsRewardedReadyFor(const std::string& placementId) const {
    if (_rewardedRequestId.empty() || !_rewardedDecision) return false;
    const std::string id = OrDefault(placementId);
    if (_configStore.HasRemotePolicy() && !_configStore.IsPlacementServeEnabled(id)) return false;
    if (_rewardedDecision->PlacementId == id) return true;
    if (_configStore.HasExplicitPlacement(id)) return false;
    const AdPlacementConfig* asked = _configStore.GetPlacement(id);
    const AdPlacementConfig* held = _configStore.GetPlacement(_rewardedDecision->PlacementId);
    return asked && held && asked->Enabled && held->Enabled && asked->Id == held->Id;
}

// The new generation, waiter and placement are in place before the replaced waiter runs, because
// that callback may request again. If this call is generation 5 and the callback starts generation
// 6, the check below sees 5 != 6 and this call stops.
void AdOrchestrator::RequestRewarded(const std::string& placementId, Callback onSettled) {
    DropHeldRewarded();
    const std::uint64_t generation = ++_rewardedGeneration;
    const std::string id = OrDefault(placementId);
    Callback replaced = std::exchange(_rewardedRequestSettled, std::move(onSettled));
    _settlePlacementId = id;
    DebugCanvas::AddNv("RW Request placement=" + id + " remotePolicy=" + Shown(_configStore.HasRemotePolicy()));
    // The replaced waiter learns now that nothing came for it, rather than never.
    if (replaced && !RunAndSurvive(replaced)) return;
    if (generation != _rewardedGeneration) return;
    TryRequestRewarded(id, nullptr, 0, generation);
}

// Makes one step of the walk. A null `previous` asks for a fresh decision; otherwise `previous` is
// the request's first decision and the index says where in its chain to go on.
void AdOrchestrator::TryRequestRewarded(const std::string& placementId, const AdDecisionPtr& previous,
                                        std::size_t nextFallbackIndex, std::uint64_t generation) {
    auto attempt = std::make_shared<Attempt>();
    attempt->placementId = placementId;
    attempt->generation = generation;
    if (!previous) {
        attempt->decision = _strategy.Decide(placementId);
    } else if (auto next = _strategy.DecideFallback(placementId, previous, nextFallbackIndex)) {
        std::tie(attempt->decision, attempt->position) = *next;
    }
    // The walk ends here with nothing filled. A placement the remote policy has switched off is
    // only logged, while any other case is reported as NoFill; the provider in that event is a
    // fixed one, as no decision names any. The waiter is settled either way.
    if (!attempt->decision) {
        if (_configStore.HasRemotePolicy() && !_configStore.IsPlacementServeEnabled(placementId)) {
            DebugCanvas::AddNv("RW skip analytics — placement not serve-enabled id=" + placementId);
        } else {
            DebugCanvas::AddNv("RW NoFill (no decision) placement=" + placementId);
            Report(AdEventType::NoFill, AdFormat::Rewarded, AdProviderId::Tapsell, placementId, "", "");
        }
        NotifyRewardedSettled(generation);
        return;
    }
    const AdDecision& decision = *attempt->decision;
    // Every attempt carries the first decision along, not the one that failed last, because chain
    // positions refer to the first decision's chain.
    attempt->first = previous ? previous : attempt->decision;
    DebugCanvas::AddNv("RW Decide provider=" + Name(decision.ProviderId) + " placement=" + placementId +
                       " campaign=" + decision.CampaignId +
                       " poolCreative=" + Shown(decision.RewardedCreative.has_value()));
    const auto provider = _registry.GetRewarded(decision.ProviderId);
    attempt->provider = provider;
    if (!provider) {
        DebugCanvas::AddNv("RW provider missing id=" + Name(decision.ProviderId) + " — fallback");
        // A missing provider was never asked, so no request event is sent and no timer started;
        // the walk goes straight to the next entry.
        TryRequestRewarded(placementId, attempt->first, attempt->NextFallbackIndex(), generation);
        return;
    }
    Report(AdEventType::Request, AdFormat::Rewarded, decision.ProviderId, placementId, decision.CampaignId,
           decision.DecisionToken);
    Analytics::ReportRequest(AdFormat::Rewarded, decision.ProviderId, placementId);
    const std::weak_ptr<bool> alive = _alive;
    // The timer starts before the request, so no member is touched after Request, even if the
    // provider answers from inside that call. Expiry counts as a failure and moves on to the next
    // provider.
    StartTimeout(LoadTimeoutSeconds(), [this, attempt] { OnRewardedFailed(attempt, "timeout"); });
    provider->Request(
        attempt->decision,
        [this, alive, attempt](const std::string& requestId) {
            // The token is tested before `this` is used, since the provider may keep the callback
            // longer than the orchestrator lives.
            if (!alive.expired()) OnRewardedLoaded(attempt, requestId);
        },
        [this, alive, attempt](const std::string& error) {
            if (!alive.expired()) OnRewardedFailed(attempt, error);
        });
}

// A fill that arrives after its own time-out is ignored, because the time-out has already answered
// the attempt. The held ad is stored before the waiter is told, so the waiter can show it at once.
void AdOrchestrator::OnRewardedLoaded(const std::shared_ptr<Attempt>& attempt, const std::string& requestId) {
    if (std::exchange(attempt->answered, true)) return;
    const AdDecision& decision = *attempt->decision;
    _rewardedRequestId = requestId;
    _rewardedDecision = attempt->decision;
    // The lock gives null when the provider is gone by now; ShowRewarded then treats the ad as not
    // ready and requests another.
    _rewardedProvider = attempt->provider.lock();
    const auto& creative = decision.RewardedCreative;
    DebugCanvas::AddNv("RW Filled provider=" + Name(decision.ProviderId) + " campaign=" +
                       (decision.CampaignId.empty() ? "?" : decision.CampaignId) +
                       " videoId=" + (creative && creative->VideoAssetId ? *creative->VideoAssetId : "") +
                       " hasUrl=" + Shown(creative && creative->HasVideoUrl()));
    Report(AdEventType::Filled, AdFormat::Rewarded, decision.ProviderId, attempt->placementId, decision.CampaignId,
           decision.DecisionToken);
    Analytics::ReportLoaded(AdFormat::Rewarded, decision.ProviderId, attempt->placementId);
    // A late fill of an older request is kept; it settles the newer waiter only when it can
    // serve that waiter's placement, so the waiter's own request is not cut short.
    if (attempt->generation == _rewardedGeneration || IsRewardedReadyFor(_settlePlacementId))
        NotifyRewardedSettled(_rewardedGeneration);
}

// Each provider that fails or times out gets its own NoFill event, even for a superseded request,
// so the report stands before the generation check.
void AdOrchestrator::OnRewardedFailed(const std::shared_ptr<Attempt>& attempt, const std::string& error) {
    if (std::exchange(attempt->answered, true)) return;
    const AdDecision& decision = *attempt->decision;
    DebugCanvas::AddNv("RW provider fail " + Name(decision.ProviderId) + " err=" + error + " — fallback");
    Report(AdEventType::NoFill, AdFormat::Rewarded, decision.ProviderId, attempt->placementId, decision.CampaignId,
           decision.DecisionToken);
    // Nobody waits for a superseded request any more: its walk ends here.
    if (attempt->generation != _rewardedGeneration) return;
    TryRequestRewarded(attempt->placementId, attempt->first, attempt->NextFallbackIndex(), attempt->generation);
}

// The waiter is taken out before it runs, so it runs once and may install a new one by requesting
// again. Nothing here touches a member after the call, and callers must keep it that way, since
// the waiter may destroy the orchestrator.
void AdOrchestrator::NotifyRewardedSettled(std::uint64_t generation) {
    if (generation != _rewardedGeneration || !_rewardedRequestSettled) return;
    const Callback settled = std::exchange(_rewardedRequestSettled, nullptr);
    try {
        settled();
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("[Ads] rewarded settle callback failed: ") + e.what());
    }
}

// An empty callback counts as survived. The token is copied to the stack first, so the answer can
// be given even when the object is gone; on false the caller must not touch any member.
bool AdOrchestrator::RunAndSurvive(const Callback& callback) {
    const std::weak_ptr<bool> alive = _alive;
    try {
        if (callback) callback();
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("[Ads] rewarded callback failed: ") + e.what());
    }
    return !alive.expired();
}

// Timers are not cancelled when an answer arrives. They run out and fire, so each `onExpiry` must
// check for itself whether it still matters.
void AdOrchestrator::StartTimeout(double seconds, std::function<void()> onExpiry) {
    _timers.Schedule(
        seconds,
        [alive = std::weak_ptr<bool>(_alive), onExpiry = std::move(onExpiry)] {
            if (!alive.expired()) onExpiry();
        },
        engine::TimeKind::Real);
}

void AdOrchestrator::ShowRewarded(const std::string& placementId, const std::string& analyticsPlacement,
                                  Callback onWatched, Callback onSkipped, Callback onProblem) {
    const std::string id = OrDefault(placementId);
    // An ad held for a placement that cannot serve this one is dropped by the new request. The
    // problem callback comes last, as it may destroy the orchestrator.
    if (!IsRewardedReadyFor(id) || !_rewardedProvider || !_rewardedDecision) {
        RequestRewarded(id);
        RunAndSurvive(onProblem);
        return;
    }
    auto show = std::make_shared<ShowState>();
    show->decision = _rewardedDecision;
    show->reportPlacementId = id;
    show->analyticsPlacement = analyticsPlacement.empty() ? id : analyticsPlacement;
    show->onWatched = std::move(onWatched);
    show->onSkipped = std::move(onSkipped);
    show->onProblem = std::move(onProblem);
    // The ad leaves the held fields before Show, so a second ShowRewarded cannot use the same
    // request id. The local pointer keeps the provider alive during the call.
    const std::string requestId = std::exchange(_rewardedRequestId, {});
    const auto provider = std::exchange(_rewardedProvider, nullptr);
    _rewardedDecision.reset();

    const std::weak_ptr<bool> alive = _alive;
    // Every provider callback passes this test first; after a close, a failure or a time-out,
    // anything else the provider says about this show is dropped.
    auto live = [alive, show] { return !alive.expired() && !show->finished; };
    IRewardedAdProvider::ShowCallbacks callbacks;
    callbacks.onImpression = [this, live, show] {
        if (!live()) return;
        show->started = true;
        const AdDecision& d = *show->decision;
        // Counted under the key the store resolves for the placement, so placements that resolve
        // to one key share one impression count.
        _sessionTracker.RecordImpression(_configStore.ResolveStrategyStateKey(show->reportPlacementId));
        Report(AdEventType::Impression, AdFormat::Rewarded, d.ProviderId, show->reportPlacementId, d.CampaignId,
               d.DecisionToken);
        Analytics::ReportShow(AdFormat::Rewarded, d.ProviderId, show->analyticsPlacement);
    };
    callbacks.onClick = [this, live, show] {
        if (!live()) return;
        show->started = true;
        const AdDecision& d = *show->decision;
        Report(AdEventType::Click, AdFormat::Rewarded, d.ProviderId, show->reportPlacementId, d.CampaignId,
               d.DecisionToken);
        Analytics::ReportClick(AdFormat::Rewarded, d.ProviderId, show->analyticsPlacement);
        // A click can claim a campaign reward, but it neither ends the show nor marks it granted,
        // so watching to the end can still pay.
        _rewardClaims.TryClaim(show->decision.get(), AdRewardTrigger::Click, "");
    };
    callbacks.onRewarded = [this, live, show] {
        if (!live()) return;
        show->started = true;
        GrantOnce(show);
    };
    callbacks.onClosed = [this, live, show](RewardedCompletionState state) {
        if (live()) OnShowClosed(show, state);
    };
    callbacks.onShowFailed = [this, live, show](const std::string& message) {
        if (live()) OnShowFailed(show, message);
    };
    // Catches only a provider that stays silent. Any callback sets `started` or `finished`, so a
    // long video that has begun is not cut off; after expiry a late impression is ignored.
    StartTimeout(ShowTimeoutSeconds(), [this, show] {
        if (!show->started && !show->finished) OnShowFailed(show, "timeout");
    });
    provider->Show(requestId, std::move(callbacks));
}

// Reached from onRewarded and from a close with state Rewarded. When both arrive for one show, the
// flag makes the second do nothing, so the reward is paid and `onWatched` runs once.
void AdOrchestrator::GrantOnce(const std::shared_ptr<ShowState>& show) {
    if (std::exchange(show->granted, true)) return;
    const AdDecision& d = *show->decision;
    // A claimed campaign reward reports its own Reward event, with the claim's details.
    if (!_rewardClaims.TryClaim(show->decision.get(), AdRewardTrigger::Complete, ""))
        Report(AdEventType::Reward, AdFormat::Rewarded, d.ProviderId, show->reportPlacementId, d.CampaignId,
               d.DecisionToken);
    Analytics::ReportReward(AdFormat::Rewarded, d.ProviderId, show->analyticsPlacement);
    RunAndSurvive(show->onWatched);
}

void AdOrchestrator::OnShowClosed(const std::shared_ptr<ShowState>& show, RewardedCompletionState state) {
    // Set before any callback runs, so a provider answer that arrives meanwhile is ignored and the
    // silent-provider timer finds nothing to do.
    show->finished = show->started = true;
    const std::weak_ptr<bool> alive = _alive;
    const AdDecision& d = *show->decision;
    switch (state) {
        case RewardedCompletionState::Rewarded:
            GrantOnce(show);
            break;
        case RewardedCompletionState::Skipped:
            // Without a connection a skip is not held against the player: it is reported as a
            // failed show and the feature gets `onProblem` instead of `onSkipped`.
            if (engine::platform::Services::Reachability().IsReachable()) {
                Report(AdEventType::Skip, AdFormat::Rewarded, d.ProviderId, show->reportPlacementId, d.CampaignId,
                       d.DecisionToken);
                RunAndSurvive(show->onSkipped);
            } else {
                DebugCanvas::AddNv("RW close Skipped while offline — treating as problem provider=" +
                                   Name(d.ProviderId));
                Report(AdEventType::ShowFail, AdFormat::Rewarded, d.ProviderId, show->reportPlacementId,
                       d.CampaignId, d.DecisionToken);
                Analytics::ReportFailedShow(AdFormat::Rewarded, d.ProviderId, show->analyticsPlacement);
                RunAndSurvive(show->onProblem);
            }
            break;
        default:
            Analytics::ReportUndefined(AdFormat::Rewarded, d.ProviderId, show->analyticsPlacement);
            RunAndSurvive(show->onProblem);
            break;
    }
    // The next ad is requested for the same placement whatever the outcome, unless the feature's
    // callback destroyed the orchestrator.
    if (!alive.expired()) RequestRewarded(show->reportPlacementId);
}

// Serves both the provider's failure and the show time-out. `finished` is set first, so only one
// of them gets through; the next request follows only if the orchestrator survives the callback.
void AdOrchestrator::OnShowFailed(const std::shared_ptr<ShowState>& show, const std::string& /*message*/) {
    show->finished = true;
    const AdDecision& d = *show->decision;
    Report(AdEventType::ShowFail, AdFormat::Rewarded, d.ProviderId, show->reportPlacementId, d.CampaignId,
           d.DecisionToken);
    Analytics::ReportFailedShow(AdFormat::Rewarded, d.ProviderId, show->analyticsPlacement);
    if (RunAndSurvive(show->onProblem)) RequestRewarded(show->reportPlacementId);
}

void AdOrchestrator::Report(AdEventType type, AdFormat format, AdProviderId provider, const std::string& placement,
                            const std::string& campaignId, const std::string& token) {
    if (_events) _events->Report(AdEventRecord(type, format, placement, provider, campaignId, token, "{}"));
}

}  // namespace Ads::Application
