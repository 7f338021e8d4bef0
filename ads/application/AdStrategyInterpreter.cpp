/*
 * Decides what to show at a placement. Decide checks the placement and its cap, lets the strategy
 * choose an entry, and has BuildDecision turn the provider into a decision; when that yields
 * nothing, the fallback list is walked. DecideFallback later continues along the chain stored in a
 * decision. Without a remote policy, an unusable placement or strategy leads to a built-in
 * two-provider chain instead of no ad. Random picks share one generator, so a replayed seed gives
 * the same results only if the draws happen in the same order.
 */
#include "ads/application/AdStrategyInterpreter.h"

#include <algorithm>

#include "core/DebugCanvas.h"
#include "engine/platform/Services.h"

namespace Ads::Application {

using namespace Ads::Domain;

namespace {

std::string Shown(const std::optional<std::string>& text) { return text ? *text : "null"; }
std::string Shown(bool value) { return value ? "True" : "False"; }
std::string Name(AdProviderId id) { return std::string(AdProviderTitle(id)); }
std::string Name(AdFormat format) { return std::string(AdFormatTitle(format)); }

// Either the format or the id is enough. BuildDecision asks this before the native test, so a
// placement that matches both is handled as rewarded.
bool IsRewardedPlacement(const std::string& id, const AdPlacementConfig& placement) {
    return placement.Format == AdFormat::Rewarded || AdPlacementIds::IsRewardedPlacement(id);
}

bool IsNativePlacement(const std::string& id, const AdPlacementConfig& placement) {
    return placement.Format == AdFormat::Native || AdPlacementIds::IsNativePlacement(id);
}

// An empty id cannot name a zone, so a default id for its kind is used for the zone lookup.
std::string NormalizeZonePlacement(const std::string& id, const AdPlacementConfig& placement) {
    if (!id.empty()) return id;
    return std::string(IsNativePlacement(id, placement) ? AdPlacementIds::NativeMenu
                                                        : AdPlacementIds::RewardedDefault);
}

// Keeps the order and the first occurrence of each provider: A, B with B, C added gives A, B, C.
void AppendMissing(std::vector<AdProviderId>& list, const std::vector<AdProviderId>& more) {
    for (const AdProviderId id : more)
        if (std::find(list.begin(), list.end(), id) == list.end()) list.push_back(id);
}

// A server time of 0 or below counts as unknown and leaves every campaign open. A bound of 0 or
// below leaves that side open, and both bounds are inclusive: a window of 100 to 200 holds at 100
// and at 200.
bool WithinSchedule(std::int64_t startAt, std::int64_t endAt, std::int64_t serverTime) {
    if (serverTime <= 0) return true;
    return (startAt <= 0 || serverTime >= startAt) && (endAt <= 0 || endAt >= serverTime);
}

bool NativeHasMedia(const NativeCampaignConfig&) { return true; }
// One video or image source is enough; a null and an empty string both count as absent.
bool RewardedHasMedia(const RewardedCampaignConfig& c) {
    auto filled = [](const std::optional<std::string>& t) { return t && !t->empty(); };
    return filled(c.VideoAssetId) || filled(c.VideoUrl) || filled(c.ImageAssetId);
}

}  // namespace

// The tracker, the store and the reward tracker are held by reference, so they must outlive this
// object.
AdStrategyInterpreter::AdStrategyInterpreter(AdSessionTracker& tracker, IAdConfigStore& store,
                                             AdCampaignRewardTracker& rewardTracker,
                                             std::mt19937::result_type seed)
    : _tracker(tracker), _rewardTracker(rewardTracker), _configStore(store), _rng(seed) {}

// Only Direct serves from a campaign pool, so only Direct needs the entry to name one.
bool AdStrategyInterpreter::IsFillable(AdProviderId provider, const std::optional<std::string>& pool) const {
    return provider != AdProviderId::Direct || (pool && !pool->empty());
}

AdDecisionPtr AdStrategyInterpreter::Decide(const std::string& placementId) {
    const AdPlacementConfig* placement = _configStore.GetPlacement(placementId);
    const bool remote = _configStore.HasRemotePolicy();
    if (!placement || !placement->Enabled) {
        // The two cases part here: without a remote policy the built-in chain still serves the
        // placement, while under one a missing or disabled placement stays without an ad.
        if (!remote) return BuildLegacyDecision(placementId);
        if (!placement)
            DebugCanvas::AddNv("Placement UNCONFIGURED id=" + placementId + " — no show under remote policy");
        else
            DebugCanvas::AddNv("Placement HIDDEN enabled=false id=" + placementId +
                               " exact=" + Shown(_configStore.HasExplicitPlacement(placementId)) +
                               " — no show / no inherit");
        return nullptr;
    }
    // The cap comes before the pick, so a capped request does not use up a ratio or rotation turn.
    // The counts belong to the strategy state key, so placements that resolve to the same key
    // share one cap.
    if (_tracker.IsCapped(_configStore.ResolveStrategyStateKey(placementId), placement->FrequencyCap))
        return nullptr;
    // This needs the scope of the whole method, because `strategy` refers to it when the placement
    // has none.
    const AdStrategyConfig fallbackStrategy;
    const AdStrategyConfig& strategy = placement->Strategy ? *placement->Strategy : fallbackStrategy;
    if (strategy.Entries.empty()) return remote ? nullptr : BuildLegacyDecision(placementId);
    if (strategy.Type == AdStrategyType::Priority) return DecidePriority(placementId, *placement, strategy);

    // A ratio or rotation pick advances its cursor here, and the turn stays used even when the
    // chosen provider fails below and a fallback serves instead.
    const AdStrategyEntry* chosen = SelectEntry(placementId, strategy);
    if (!chosen) return remote ? nullptr : BuildLegacyDecision(placementId);
    if (IsRewardedPlacement(placementId, *placement))
        DebugCanvas::AddNv("RW strategy type=" + std::string(AdStrategyTypeTitle(strategy.Type)) +
                           " pick=" + Name(chosen->ProviderId) + " pool=" + Shown(chosen->CampaignPool) +
                           " format=" + Name(placement->Format) + " placement=" + placementId);
    const ProviderList fallback = BuildFallbackList(*chosen, *placement, strategy);
    const bool enabled = _configStore.IsProviderEnabled(chosen->ProviderId);
    const bool isDirect = chosen->ProviderId == AdProviderId::Direct;
    if (!enabled || !IsFillable(chosen->ProviderId, chosen->CampaignPool)) {
        if (isDirect)
            DebugCanvas::AddNv("RW Direct not fillable enabled=" + Shown(enabled) + " pool=" +
                               Shown(chosen->CampaignPool) + " placement=" + placementId);
        // The chosen provider is passed as the one to skip, because the placement's own fallback
        // list can name it again.
        return DecideWithFallbackList(placementId, *placement, chosen->ProviderId, fallback);
    }
    // BuildDecision gives none only for Direct, when no pool or campaign fits. For another
    // provider it does not ask whether an ad is available; that shows later, and DecideFallback
    // then moves along the chain.
    if (auto decision = BuildDecision(placementId, *placement, chosen->ProviderId, chosen->CampaignPool, fallback))
        return decision;
    if (isDirect)
        DebugCanvas::AddNv("RW Direct BuildDecision null pool=" + Shown(chosen->CampaignPool) + " format=" +
                           Name(placement->Format) + " placement=" + placementId + " — fallback");
    return DecideWithFallbackList(placementId, *placement, chosen->ProviderId, fallback);
}

// Takes the entries strictly in list order and returns the first that yields a decision. No cursor
// moves and no entry is drawn at random, though a Direct entry still draws its campaign.
AdDecisionPtr AdStrategyInterpreter::DecidePriority(const std::string& placementId, const AdPlacementConfig& placement,
                                                    const AdStrategyConfig& strategy) {
    const auto& entries = strategy.Entries;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const AdStrategyEntry& entry = entries[i];
        const bool enabled = _configStore.IsProviderEnabled(entry.ProviderId);
        const bool fillable = IsFillable(entry.ProviderId, entry.CampaignPool);
        const bool isDirect = entry.ProviderId == AdProviderId::Direct;
        if (!enabled || !fillable) {
            if (isDirect)
                DebugCanvas::AddNv("RW/NV priority skip Direct enabled=" + Shown(enabled) + " pool=" +
                                   Shown(entry.CampaignPool) + " fillable=" + Shown(fillable) +
                                   " placement=" + placementId);
            continue;
        }
        ProviderList chain;
        // The chain starts with the entries after this one, since the earlier ones were already
        // passed over; the placement's fallback list follows. For entries A, B, C and fallback A,
        // D, a decision for B gets the chain C, A, D.
        for (std::size_t j = i + 1; j < entries.size(); ++j) chain.push_back(entries[j].ProviderId);
        AppendMissing(chain, placement.Fallback);
        if (auto decision = BuildDecision(placementId, placement, entry.ProviderId, entry.CampaignPool, chain))
            return decision;
        if (isDirect)
            DebugCanvas::AddNv("RW/NV priority Direct BuildDecision null placement=" + placementId + " pool=" +
                               Shown(entry.CampaignPool) + " format=" + Name(placement.Format) +
                               " — trying next");
    }
    // No entry worked, so the placement's fallback list is tried with nothing to skip. It may name
    // providers that the strategy does not.
    return DecideWithFallbackList(placementId, placement, std::nullopt, placement.Fallback);
}

const AdStrategyEntry* AdStrategyInterpreter::SelectEntry(const std::string& placementId,
                                                          const AdStrategyConfig& strategy) {
    const bool stateful = strategy.Type == AdStrategyType::Ratio || strategy.Type == AdStrategyType::Rotation;
    if (!stateful) {
        if (strategy.Type == AdStrategyType::Weighted)
            return AdSessionTracker::NextWeightedEntry(strategy.Entries, _rng);
        if (strategy.Type == AdStrategyType::Percentage)
            return AdSessionTracker::NextPercentageEntry(strategy.Entries, _rng);
        // Any type without a picker of its own takes the first entry.
        return strategy.Entries.empty() ? nullptr : &strategy.Entries.front();
    }
    // The cursor is kept under the resolved key and not the placement id, so placements with a
    // common key take turns from one sequence.
    const std::string key = _configStore.ResolveStrategyStateKey(placementId);
    const bool ratio = strategy.Type == AdStrategyType::Ratio;
    const AdStrategyEntry* picked = ratio ? _tracker.NextRatioEntry(key, strategy.Entries)
                                          : _tracker.NextRotationEntry(key, strategy.Entries);
    if (picked && (AdPlacementIds::IsRewardedPlacement(placementId) || AdPlacementIds::IsNativePlacement(placementId)))
        DebugCanvas::AddNv(std::string("RW/NV ") + (ratio ? "ratio" : "rotation") + " placement=" + placementId +
                           " stateKey=" + key + " shared=" + Shown(key != placementId) +
                           " pick=" + Name(picked->ProviderId) + " pool=" + Shown(picked->CampaignPool));
    return picked;
}

AdStrategyInterpreter::ProviderList AdStrategyInterpreter::BuildFallbackList(const AdStrategyEntry& chosen,
                                                                             const AdPlacementConfig& placement,
                                                                             const AdStrategyConfig& strategy) {
    ProviderList list;
    // Other entries come first in strategy order, without repeats, and then the placement's list.
    // For entries A, B, A, C with A chosen and fallback C, D, the result is B, C, D. The chosen
    // provider is left out of the strategy part only, so the placement's list can bring it back.
    for (const auto& entry : strategy.Entries)
        if (entry.ProviderId != chosen.ProviderId) AppendMissing(list, {entry.ProviderId});
    AppendMissing(list, placement.Fallback);
    return list;
}

AdDecisionPtr AdStrategyInterpreter::DecideWithFallbackList(const std::string& placementId,
                                                            const AdPlacementConfig& placement,
                                                            std::optional<AdProviderId> skip,
                                                            const ProviderList& fallback) {
    // Each decision receives the whole list, including providers passed over here. A disabled one
    // may therefore remain in its chain, which is why DecideFallback tests the switch again.
    for (const AdProviderId provider : fallback) {
        if ((skip && provider == *skip) || !_configStore.IsProviderEnabled(provider)) continue;
        if (auto decision = BuildDecision(placementId, placement, provider,
                                          ResolveCampaignPool(placement, provider), fallback))
            return decision;
    }
    return nullptr;
}

// A fallback list holds provider ids without pools, so a Direct fallback borrows the pool of the
// first Direct entry in the strategy that names one. With none there, Direct cannot serve.
std::optional<std::string> AdStrategyInterpreter::ResolveCampaignPool(const AdPlacementConfig& placement,
                                                                      AdProviderId provider) {
    if (provider != AdProviderId::Direct || !placement.Strategy) return std::nullopt;
    for (const auto& entry : placement.Strategy->Entries)
        if (entry.ProviderId == AdProviderId::Direct && entry.CampaignPool && !entry.CampaignPool->empty())
            return entry.CampaignPool;
    return std::nullopt;
}

AdDecisionPtr AdStrategyInterpreter::BuildDecision(const std::string& placementId, const AdPlacementConfig& placement,
                                                   AdProviderId provider, std::optional<std::string> pool,
                                                   const ProviderList& fallback) {
    // These stay empty for any provider other than Direct, whose decision carries no campaign,
    // creative or reward.
    std::optional<NativeAdCreative> nativeCreative;
    std::optional<RewardedAdCreative> rewardedCreative;
    std::optional<AdRewardDecision> reward;
    std::string campaignId;
    if (provider == AdProviderId::Direct) {
        if (!pool || pool->empty()) pool = ResolveCampaignPool(placement, AdProviderId::Direct);
        if (!pool || pool->empty()) {
            DebugCanvas::AddNv("RW/NV Direct entry missing campaign_pool placement=" + placementId);
            return nullptr;
        }
        const std::string format = Name(placement.Format);
        if (IsRewardedPlacement(placementId, placement)) {
            const RewardedCampaignConfig* campaign = PickRewardedCampaign(pool);
            if (!campaign) {
                DebugCanvas::AddNv("RW BuildDecision empty pool=" + *pool + " placement=" + placementId +
                                   " format=" + format +
                                   " (no active rewarded campaigns — check parse/schedule/eligibility)");
                return nullptr;
            }
            // Missing links become empty strings, while the asset ids stay optional, so absence is
            // still visible in them.
            rewardedCreative.emplace(campaign->Id, campaign->VideoUrl.value_or(""), campaign->ImageAssetId,
                                     campaign->ClickUrl.value_or(""), campaign->MinWatchSeconds,
                                     campaign->Weight, campaign->VideoAssetId);
            reward = BuildRewardDecision(campaign->Id, campaign->RewardOffer);
            campaignId = campaign->Id;
            DebugCanvas::AddNv("RW pick campaign=" + campaignId + " pool=" + *pool +
                               " videoId=" + Shown(campaign->VideoAssetId));
        } else if (!IsNativePlacement(placementId, placement)) {
            // Direct has to know which kind of pool to search, so a placement that is neither
            // rewarded nor native gets nothing from it.
            DebugCanvas::AddNv("Direct skip unknown format=" + format + " placement=" + placementId);
            return nullptr;
        } else {
            const NativeCampaignConfig* campaign = PickNativeCampaign(pool);
            if (!campaign) {
                DebugCanvas::AddNv("NV BuildDecision empty pool=" + *pool + " placement=" + placementId +
                                   " format=" + format);
                return nullptr;
            }
            // The banner video is passed on only together with a banner image; without one it is
            // dropped even if the campaign names it.
            const bool hasBanner = campaign->BannerAssetId && !campaign->BannerAssetId->empty();
            nativeCreative.emplace(campaign->Id, campaign->Title.value_or(""), campaign->Description.value_or(""),
                                   campaign->CallToAction.value_or(""), campaign->ClickUrl.value_or(""),
                                   campaign->Deeplink.value_or(""), campaign->IconAssetId, campaign->BannerAssetId,
                                   hasBanner ? campaign->BannerVideoAssetId : std::nullopt);
            reward = BuildRewardDecision(campaign->Id, campaign->RewardOffer);
            campaignId = campaign->Id;
        }
    }
    // Only the zone lookup uses the normalized id. The decision keeps the placement id as it was
    // asked for.
    std::string zone = _configStore.ResolveZoneKey(provider, NormalizeZonePlacement(placementId, placement));
    ProviderList chain;
    // The provider is taken out of its own chain, so that its failure does not lead straight back
    // to it. The legacy list Tapsell, Adivery thus leaves only Adivery after Tapsell.
    for (const AdProviderId id : fallback)
        if (id != provider) chain.push_back(id);
    return std::make_shared<const AdDecision>(provider, placementId, placement.Format, std::move(campaignId),
                                              std::move(zone), NewAdGuid(), std::move(nativeCreative),
                                              std::move(rewardedCreative), std::move(chain), std::move(reward));
}

// Filters the pool down to the campaigns that can be shown now and draws one of them by weight. A
// null pool, an empty pool and a pool with nothing showable all give none.
template <class Campaign>
const Campaign* AdStrategyInterpreter::PickCampaign(const std::vector<Campaign>* pool,
                                                    bool (*hasMedia)(const Campaign&)) {
    if (!pool || pool->empty()) return nullptr;
    const std::int64_t serverTime = _configStore.Current()->ServerTimeUnix;
    std::vector<const Campaign*> active;
    // The schedule is tested against the config's server time, but the offer against the device
    // clock. The offer test asks whether the creative can be served, which is separate from the
    // IsEligible flag that BuildRewardDecision stores.
    for (const Campaign& c : *pool)
        if (c.Active && WithinSchedule(c.StartAt, c.EndAt, serverTime) &&
            EvaluateOffer(c.Id, c.RewardOffer).CanServeCreative() && hasMedia(c))
            active.push_back(&c);
    if (active.empty()) return nullptr;
    long long total = 0;
    for (const Campaign* c : active) total += std::max(1, c->Weight);
    // The total is at least 1 here, as UniformBelow requires, because each active campaign counts
    // for at least 1. Weights 3, 0 and 1 become shares 3, 1 and 1, so x = 3 falls to the second
    // campaign.
    const long long x = UniformBelow(total, _rng);
    long long running = 0;
    for (const Campaign* c : active) {
        running += std::max(1, c->Weight);
        if (running > x) return c;
    }
    return active.back();
}

const NativeCampaignConfig* AdStrategyInterpreter::PickNativeCampaign(const std::optional<std::string>& pool) {
    if (!pool || pool->empty()) return nullptr;
    const auto& pools = _configStore.Current()->NativeCampaignPools;
    const auto it = pools.find(*pool);
    // An unknown pool name is passed on as null and so ends the same way as an empty pool.
    return PickCampaign<NativeCampaignConfig>(it == pools.end() ? nullptr : &it->second, NativeHasMedia);
}

const RewardedCampaignConfig* AdStrategyInterpreter::PickRewardedCampaign(const std::optional<std::string>& pool) {
    if (!pool || pool->empty()) return nullptr;
    const auto& pools = _configStore.Current()->RewardedCampaignPools;
    const auto it = pools.find(*pool);
    return PickCampaign<RewardedCampaignConfig>(it == pools.end() ? nullptr : &it->second, RewardedHasMedia);
}

// Uses the same ledger lookup and device clock as AdRewardClaimService, so both judge an offer by
// the same rule. The answer holds only for this moment, and a claim is evaluated again.
AdRewardEligibility AdStrategyInterpreter::EvaluateOffer(const std::string& campaignId,
                                                         const std::shared_ptr<const AdRewardOffer>& offer) const {
    return AdRewardEligibilityEvaluator::Evaluate(offer, _rewardTracker.Get(campaignId),
                                                  engine::platform::Services::DeviceClock().UtcNowSeconds());
}

std::optional<AdRewardDecision> AdStrategyInterpreter::BuildRewardDecision(
    const std::string& campaignId, const std::shared_ptr<const AdRewardOffer>& offer) const {
    // No offer, or a disabled one, means no reward part at all. An enabled offer that is not
    // eligible is still attached, with the flag false.
    if (!offer || !offer->Enabled) return std::nullopt;
    return AdRewardDecision(offer, EvaluateOffer(campaignId, offer).IsEligible, campaignId);
}

// Tapsell is asked first, with Adivery left as the chain. Neither the strategy nor the frequency
// cap takes part, since the placement is made up on the spot.
AdDecisionPtr AdStrategyInterpreter::BuildLegacyDecision(const std::string& placementId) {
    DebugCanvas::AddNv("Ads LEGACY Tapsell-only placement=" + placementId +
                       " (no remote ad_configs — sync failed or missing)");
    return BuildDecision(placementId, BuildSyntheticPlacement(placementId), AdProviderId::Tapsell, std::nullopt,
                         {AdProviderId::Tapsell, AdProviderId::Adivery});
}

AdPlacementConfig AdStrategyInterpreter::BuildSyntheticPlacement(const std::string& placementId) {
    AdPlacementConfig placement;
    placement.Id = placementId;
    // Only the prefix decides: an id that does not begin with "native", even an empty one, becomes
    // rewarded.
    placement.Format = placementId.starts_with("native") ? AdFormat::Native : AdFormat::Rewarded;
    placement.Fallback = {AdProviderId::Tapsell, AdProviderId::Adivery};
    return placement;
}

// Continues after a decision that could not be shown. It runs no strategy and checks no cap, so
// cursors and counts stay as they are.
std::optional<std::pair<AdDecisionPtr, std::size_t>> AdStrategyInterpreter::DecideFallback(
    const std::string& placementId, const AdDecisionPtr& previous, std::size_t fallbackIndex) {
    if (!previous) return std::nullopt;
    const auto& chain = previous->FallbackChain;
    for (std::size_t i = fallbackIndex; i < chain.size(); ++i) {
        if (!_configStore.IsProviderEnabled(chain[i])) continue;
        const AdPlacementConfig* governing = _configStore.GetPlacement(placementId);
        // A legacy decision may have no configured placement behind it, so the same synthetic one
        // is built again.
        const AdPlacementConfig placement = governing ? *governing : BuildSyntheticPlacement(placementId);
        // The position returned with the decision counts in the previous chain, not in the new
        // one, which lacks the chosen provider. For A, B, C from index 1 with B disabled, the
        // result is C with position 2, and its own chain is A, B.
        if (auto decision = BuildDecision(placementId, placement, chain[i], ResolveCampaignPool(placement, chain[i]),
                                          chain))
            return std::make_pair(decision, i);
    }
    return std::nullopt;
}

}  // namespace Ads::Application
