/*
 * Builds an ad policy from the JSON of a sync and puts it in force. Parse fills one
 * AdPlatformConfig section by section: providers, placements, campaigns, then the player's saved
 * state. The small readers at the top absorb missing keys and odd types, so one bad field costs a
 * default or a skipped entry and not the whole policy. Only a null config, or one left without
 * providers or placements, is replaced by the built-in default. ParseAndInstall hands the result
 * to the config store first and then to the ads manager.
 */
#include "ads/infrastructure/SyncAdConfigParser.h"

#include <algorithm>
#include <limits>

#include "ads/KelAdsManager.h"
#include "ads/domain/AdDecision.h"
#include "ads/infrastructure/DefaultAdConfigStore.h"
#include "backend/ApiReply.h"
#include "core/DebugCanvas.h"

namespace Ads::Infrastructure {

using namespace Ads::Domain;
using Json = SyncAdConfigParser::Json;

namespace {

// Missing keys and non-object nodes yield a shared null value, so lookups can be chained without
// checks. The result is a reference into the node passed in, so that node has to outlive it; never
// pass a temporary.
const Json& Member(const Json& node, const char* key) {
    static const Json null;
    return node.is_object() && node.contains(key) ? node.at(key) : null;
}

// A key that is present with a null value counts as present here, unlike in ReadText.
bool Has(const Json& node, const char* key) { return node.is_object() && node.contains(key); }

// Accepts booleans, numbers and strings. A string other than "true" or "1" is false even when the
// fallback is true, so "yes" reads as false; the fallback applies only to missing keys, nulls,
// arrays and objects.
bool ReadBool(const Json& node, const char* key, bool fallback) {
    const Json& v = Member(node, key);
    if (v.is_boolean()) return v.get<bool>();
    if (v.is_number()) return v.get<double>() != 0.0;
    if (v.is_string()) {
        const std::string w = LowerTrimmed(v.get<std::string>());
        return w == "true" || w == "1";
    }
    return fallback;
}

// The fallback covers a missing key only; a value that is present goes through ApiReply::Int64
// whatever its type.
std::int64_t ReadInt64(const Json& node, const char* key, std::int64_t fallback) {
    return Has(node, key) ? ApiReply::Int64(node.at(key)) : fallback;
}

int ReadInt(const Json& node, const char* key, int fallback) {
    const std::int64_t v = ReadInt64(node, key, fallback);
    // Clamps instead of letting the cast wrap: 3000000000 becomes 2147483647 with a 32-bit int,
    // not a negative number.
    return static_cast<int>(std::clamp<std::int64_t>(v, std::numeric_limits<int>::min(),
                                                     std::numeric_limits<int>::max()));
}

// Missing and null both give no value, while an empty string stays a present, empty text; callers
// that need real content test for both.
std::optional<std::string> ReadText(const Json& node, const char* key) {
    const Json& v = Member(node, key);
    if (v.is_null()) return std::nullopt;
    return ApiReply::Text(v);
}

// Pass a string or optional here, not a bare literal: a char pointer would convert to bool and
// pick the overload below.
std::string Shown(const std::optional<std::string>& text) { return text ? *text : "null"; }
std::string Shown(bool value) { return value ? "True" : "False"; }

void ReadProviders(const Json& node, AdPlatformConfig& config) {
    if (!node.is_object()) return;
    for (const auto& [key, value] : node.items()) {
        AdProviderId id;
        // Unknown providers are skipped, so the rest of the policy still loads.
        if (!AdProviderIdParser::TryParse(key, id)) continue;
        AdProviderConfig provider{id, ReadBool(value, "enabled", true), {}};
        if (const Json& zones = Member(value, "zones"); zones.is_object())
            for (const auto& [placement, zone] : zones.items()) provider.Zones[placement] = ApiReply::Text(zone);
        // Stored under the canonical wire name and not the key as received, because the store
        // looks providers up by ToWire. If two keys parse to the same provider, the one read last
        // stays.
        config.Providers[std::string(AdProviderIdParser::ToWire(id))] = std::move(provider);
    }
}

// Keeps the order and any duplicates of the list; entries that are not strings or name an unknown
// provider are dropped.
std::vector<AdProviderId> ReadProviderList(const Json& node) {
    std::vector<AdProviderId> out;
    if (!node.is_array()) return out;
    for (const Json& name : node) {
        AdProviderId id;
        if (name.is_string() && AdProviderIdParser::TryParse(name.get<std::string>(), id)) out.push_back(id);
    }
    return out;
}

// The result is never null: a missing or malformed node gives a Priority strategy without entries.
// ReadPlacements relies on this when it walks the entries.
std::shared_ptr<AdStrategyConfig> ReadStrategy(const Json& node) {
    auto strategy = std::make_shared<AdStrategyConfig>();
    strategy->Type = SyncAdConfigParser::ParseStrategyType(ReadText(node, "type").value_or("priority"));
    const Json& entries = Member(node, "entries");
    if (!entries.is_array()) return strategy;
    for (const Json& e : entries) {
        AdProviderId id;
        const Json& provider = Member(e, "provider");
        if (!provider.is_string() || !AdProviderIdParser::TryParse(provider.get<std::string>(), id)) continue;
        // Count and weight are raised to at least 1, so an entry with count 0 becomes 1. The
        // percentage is taken as read, with 0 for a missing one.
        strategy->Entries.push_back({id, std::max(1, ReadInt(e, "count", 1)),
                                     std::max(1, ReadInt(e, "weight", 1)), ReadInt(e, "percentage", 0),
                                     ReadText(e, "campaign_pool")});
    }
    return strategy;
}

void ReadPlacements(const Json& node, AdPlatformConfig& config) {
    if (!node.is_object()) return;
    for (const auto& [id, value] : node.items()) {
        AdPlacementConfig placement;
        placement.Id = id;
        placement.Format = SyncAdConfigParser::InferPlacementFormat(id, Member(value, "format"));
        placement.Enabled = ReadBool(value, "enabled", true);
        // A disabled placement is never marked for preloading, whatever its "preload" value says.
        placement.Preload = placement.Enabled && ReadBool(value, "preload", false);
        placement.Strategy = ReadStrategy(Member(value, "strategy"));
        placement.Fallback = ReadProviderList(Member(value, "fallback"));
        const Json& cap = Member(value, "frequency_cap");
        placement.FrequencyCap = {ReadInt(cap, "per_session", 0), ReadInt(cap, "per_day", 0)};
        const std::string format(AdFormatTitle(placement.Format));
        // Disabled placements are still stored below. The store then finds an exact entry that is
        // off, instead of falling back to the family's entry and showing ads.
        if (!placement.Enabled) {
            DebugCanvas::AddNv("Parse placement=" + id + " format=" + format +
                               " enabled=false (hidden stub — no show / no inherit)");
        } else {
            for (std::size_t i = 0; i < placement.Strategy->Entries.size(); ++i) {
                const auto& entry = placement.Strategy->Entries[i];
                DebugCanvas::AddNv("Parse placement=" + id + " format=" + format + " entry[" +
                                   std::to_string(i) + "]=" + std::string(AdProviderTitle(entry.ProviderId)) +
                                   " pool=" + Shown(entry.CampaignPool));
            }
        }
        // The move comes last because the log lines above still read the placement's strategy.
        config.Placements[id] = std::move(placement);
    }
}

// Null means the campaign has no offer at all. A disabled offer that carries a payload object is
// kept, but HasGrantablePayload refuses it because Enabled is false.
std::shared_ptr<const AdRewardOffer> ReadOffer(const Json& node) {
    if (!node.is_object()) return nullptr;
    const bool enabled = ReadBool(node, "enabled", true);
    const Json& payloadNode = Member(node, "payload");
    if (!enabled && !payloadNode.is_object()) return nullptr;
    auto offer = std::make_shared<AdRewardOffer>();
    offer->Enabled = enabled;
    if (payloadNode.is_object()) {
        for (const auto& [key, value] : payloadNode.items()) {
            // Negative amounts become 0 and oversized ones the largest int, so -5 coins pay
            // nothing instead of taking coins away.
            const int amount = static_cast<int>(std::clamp<std::int64_t>(
                ApiReply::Int64(value), 0, std::numeric_limits<int>::max()));
            if (key == "coins") offer->Payload.Coins = amount;
            else if (key == "gems") offer->Payload.Gems = amount;
            else if (amount > 0) offer->Payload.Extras[key] = amount;
        }
    }
    offer->Trigger = AdRewardTriggerWire::Parse(ReadText(node, "trigger").value_or("click"));
    // Negative limits become 0, which the evaluator reads as no limit and no cooldown.
    offer->MaxClaims = std::max(0, ReadInt(node, "max_claims", 0));
    offer->CooldownSeconds = std::max(0, ReadInt(node, "cooldown_seconds", 0));
    offer->OnIneligible =
        AdRewardIneligibleBehaviorWire::Parse(ReadText(node, "on_ineligible").value_or("fallback_provider"));
    return offer;
}

/// The fields native and rewarded campaigns share. Campaigns without an id get one for this
/// policy only; the claim ledger never stores it.
template <class Campaign>
void ReadCampaignCommon(const Json& c, Campaign& campaign) {
    const auto id = ReadText(c, "id");
    campaign.Id = id ? *id : NewAdGuid();
    campaign.IdGenerated = !id;
    campaign.Active = ReadBool(c, "active", true);
    campaign.StartAt = ReadInt64(c, "start_at", 0);
    campaign.EndAt = ReadInt64(c, "end_at", 0);
    campaign.ClickUrl = ReadText(c, "click_url");
    campaign.Weight = std::max(1, ReadInt(c, "weight", 1));
    campaign.RewardOffer = ReadOffer(Member(c, "reward_offer"));
}

// Tells rewarded campaigns from native ones by which keys are present, not by their values. A
// video key decides at once. Otherwise a watch time or an image makes it rewarded only if no
// native key is there: "image_asset_id" alone is rewarded, while "image_asset_id" with "title" is
// native.
bool IsRewardedCampaign(const Json& c) {
    if (Has(c, "video_asset_id") || Has(c, "video_url")) return true;
    return (Has(c, "min_watch_seconds") || Has(c, "image_asset_id")) && !Has(c, "title") &&
           !Has(c, "banner_asset_id") && !Has(c, "banner_video_asset_id") && !Has(c, "icon_asset_id");
}

NativeCampaignConfig ReadNativeCampaign(const Json& c, const std::string& pool) {
    NativeCampaignConfig campaign;
    ReadCampaignCommon(c, campaign);
    campaign.Title = ReadText(c, "title");
    campaign.Description = ReadText(c, "description");
    campaign.CallToAction = ReadText(c, "cta");
    campaign.IconAssetId = ReadText(c, "icon_asset_id");
    campaign.BannerAssetId = ReadText(c, "banner_asset_id");
    const auto video = ReadText(c, "banner_video_asset_id");
    const bool hasBanner = campaign.BannerAssetId && !campaign.BannerAssetId->empty();
    // A banner video is kept only with a non-empty banner image to serve as its poster. Without
    // one the video id is dropped and logged, and the campaign itself stays.
    if (video && !video->empty()) {
        if (hasBanner) {
            campaign.BannerVideoAssetId = video;
            DebugCanvas::AddNv("Parse OK campaign videoId=" + *video + " bannerId=" + *campaign.BannerAssetId +
                               " pool=" + pool);
        } else {
            DebugCanvas::AddNv("Parse DROP banner_video_asset_id=" + *video +
                               " — needs non-empty banner_asset_id as poster");
        }
    }
    campaign.Deeplink = ReadText(c, "deeplink");
    return campaign;
}

RewardedCampaignConfig ReadRewardedCampaign(const Json& c, const std::string& pool) {
    RewardedCampaignConfig campaign;
    ReadCampaignCommon(c, campaign);
    campaign.VideoAssetId = ReadText(c, "video_asset_id");
    campaign.VideoUrl = ReadText(c, "video_url");
    campaign.ImageAssetId = ReadText(c, "image_asset_id");
    campaign.MinWatchSeconds = ReadInt(c, "min_watch_seconds", 15);
    // A generated id is logged as "?" because it is different in each parsed policy and would
    // identify nothing.
    DebugCanvas::AddNv("Parse RW pool=" + pool + " id=" + (campaign.IdGenerated ? "?" : campaign.Id) +
                       " videoId=" + Shown(campaign.VideoAssetId) +
                       " videoUrl=" + Shown(campaign.VideoUrl && !campaign.VideoUrl->empty()) +
                       " imageId=" + Shown(campaign.ImageAssetId) + " active=" + Shown(campaign.Active));
    return campaign;
}

// Splits each pool by campaign kind, so one pool name can appear in both the native and the
// rewarded map. A kind without campaigns gets no entry, and a pool that is not an array is
// ignored.
void ReadCampaigns(const Json& node, AdPlatformConfig& config) {
    if (!node.is_object()) return;
    for (const auto& [pool, elements] : node.items()) {
        if (!elements.is_array()) continue;
        std::vector<NativeCampaignConfig> natives;
        std::vector<RewardedCampaignConfig> rewarded;
        for (const Json& c : elements) {
            if (IsRewardedCampaign(c))
                rewarded.push_back(ReadRewardedCampaign(c, pool));
            else
                natives.push_back(ReadNativeCampaign(c, pool));
        }
        if (!natives.empty()) config.NativeCampaignPools[pool] = std::move(natives);
        if (!rewarded.empty()) {
            // Logged before the move, which would leave the vector without its count.
            DebugCanvas::AddNv("Parse RW pool ready name=" + pool + " count=" + std::to_string(rewarded.size()));
            config.RewardedCampaignPools[pool] = std::move(rewarded);
        }
    }
}

// Expects an object, which both callers have checked. With skipGroupKeys set, placement ids sit
// directly in the state node, and the two group names among them must not be taken for placements.
void ReadPlacementStates(const Json& node, AdPlatformConfig& config, bool skipGroupKeys) {
    for (const auto& [key, value] : node.items()) {
        if (skipGroupKeys && (key == "placements" || key == "campaigns")) continue;
        if (!value.is_object()) continue;
        AdUserPlacementState state;
        state.RatioIndex = ReadInt(value, "ratio_index", 0);
        state.RotationIndex = ReadInt(value, "rotation_index", 0);
        state.DayImpressions = ReadInt(value, "day_impressions", 0);
        config.UserState[key] = state;
    }
}

void ReadCampaignStates(const Json& node, AdPlatformConfig& config) {
    if (!node.is_object()) return;
    for (const auto& [id, value] : node.items()) {
        if (!value.is_object()) continue;
        // Presence decides, not the value: a "reward_claims" of 0 still wins over a "claims" of 3.
        const int claims = Has(value, "reward_claims") ? ReadInt(value, "reward_claims", 0)
                                                       : ReadInt(value, "claims", 0);
        config.UserCampaignRewardState[id] = {claims, ReadInt64(value, "last_reward_at", 0)};
    }
}

void ReadUserAdState(const Json& node, AdPlatformConfig& config) {
    if (!node.is_object()) return;
    // Two layouts are accepted: states grouped under "placements" and "campaigns", or placement
    // states directly at the top level. A "placements" object selects the grouped one.
    if (const Json& placements = Member(node, "placements"); placements.is_object()) {
        ReadPlacementStates(placements, config, false);
        ReadCampaignStates(Member(node, "campaigns"), config);
    } else {
        ReadPlacementStates(node, config, true);
    }
}

}  // namespace

AdFormat SyncAdConfigParser::ParseFormat(std::string_view value) { return ParseAdFormatWord(value); }

// The placement id outranks the "format" field: a rewarded id stays Rewarded even if the field
// says otherwise. The field counts only for ids of neither family, and a missing or blank one
// means Native.
AdFormat SyncAdConfigParser::InferPlacementFormat(std::string_view placementId, const Json& rawFormat) {
    if (AdPlacementIds::IsRewardedPlacement(placementId)) return AdFormat::Rewarded;
    if (AdPlacementIds::IsNativePlacement(placementId)) return AdFormat::Native;
    const std::string text = rawFormat.is_null() ? std::string() : ApiReply::Text(rawFormat);
    if (LowerTrimmed(text).empty()) return AdFormat::Native;
    return ParseFormat(text);
}

AdStrategyType SyncAdConfigParser::ParseStrategyType(std::string_view value) {
    const std::string w = LowerTrimmed(value);
    if (w == "ratio") return AdStrategyType::Ratio;
    if (w == "weighted") return AdStrategyType::Weighted;
    if (w == "rotation") return AdStrategyType::Rotation;
    if (w == "percentage") return AdStrategyType::Percentage;
    // Priority is also the answer for unknown words, so a misspelt type does not reject the
    // placement.
    return AdStrategyType::Priority;
}

std::shared_ptr<AdPlatformConfig> SyncAdConfigParser::Parse(const Json& adConfigs, const Json& userAdState,
                                                            const Json& userAdCampaignState,
                                                            std::int64_t serverTimeUnix) {
    if (adConfigs.is_null()) return AdPlatformConfig::CreateLegacyDefault();
    auto config = std::make_shared<AdPlatformConfig>();
    // A missing version becomes 1, which is above 0, so the store treats the policy as remote.
    config->Version = ReadInt(adConfigs, "version", 1);
    config->ServerTimeUnix = serverTimeUnix;
    ReadProviders(Member(adConfigs, "providers"), *config);
    ReadPlacements(Member(adConfigs, "placements"), *config);
    ReadCampaigns(Member(adConfigs, "campaigns"), *config);
    ReadUserAdState(userAdState, *config);
    // The separate campaign states win over those inside "user_ad_state".
    ReadCampaignStates(userAdCampaignState, *config);
    // Checked after the skipping of unknown entries, so a list of nothing but unknown providers
    // also ends here. The whole parsed policy is then given up, including the player's state and
    // the server time.
    if (config->Providers.empty() || config->Placements.empty()) return AdPlatformConfig::CreateLegacyDefault();
    return config;
}

// Replace raises ConfigChanged before the manager is told, so by the time ApplyAdPlatformConfig
// runs the store already answers from the new policy. The manager is skipped while it does not
// exist.
AdPlatformConfigPtr SyncAdConfigParser::ParseAndInstall(const Json& adConfigs, const Json& userAdState,
                                                        const Json& userAdCampaignState,
                                                        std::int64_t serverTimeUnix) {
    AdPlatformConfigPtr config = Parse(adConfigs, userAdState, userAdCampaignState, serverTimeUnix);
    auto& store = DefaultAdConfigStore::Instance();
    store.Replace(config);
    if (KelAdsManager::Instance) KelAdsManager::Instance->ApplyAdPlatformConfig(config);
    // Returns what the store holds now, which differs from the parsed config if a listener
    // replaced it meanwhile.
    return store.Current();
}

}  // namespace Ads::Infrastructure
