// The ad policy: providers with their zones, placements with strategy, fallbacks and caps,
// house-ad campaign pools, and the counters the server keeps for the player. Sent with every
// data sync; until one arrives the built-in default is in force.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ads/domain/AdIds.h"
#include "ads/domain/AdRewards.h"

namespace Ads::Domain {

struct AdProviderConfig {
    AdProviderId Id = AdProviderId::Tapsell;
    bool Enabled = true;
    /// Placement id to the network's zone or placement id.
    std::map<std::string, std::string> Zones;
};

enum class AdStrategyType : std::int32_t { Ratio = 0, Weighted = 1, Priority = 2, Rotation = 3, Percentage = 4 };

std::string_view AdStrategyTypeTitle(AdStrategyType type);

struct AdStrategyEntry {
    AdProviderId ProviderId = AdProviderId::Tapsell;
    int Count = 1;       ///< share of turns under Ratio
    int Weight = 1;      ///< under Weighted
    int Percentage = 0;  ///< relative weight under Percentage
    std::optional<std::string> CampaignPool;  ///< the pool a Direct entry serves from
};

struct AdStrategyConfig {
    AdStrategyType Type = AdStrategyType::Priority;
    std::vector<AdStrategyEntry> Entries;
};

struct AdFrequencyCapConfig {
    int PerSession = 0;  ///< 0 or less: no cap
    int PerDay = 0;      ///< 0 or less: no cap
};

struct AdPlacementConfig {
    std::string Id;
    AdFormat Format = AdFormat::Native;
    /// Under a remote policy false hides the placement and every id inheriting it.
    bool Enabled = true;
    bool Preload = false;
    /// Shared: the built-in native placements use one strategy record.
    std::shared_ptr<AdStrategyConfig> Strategy = std::make_shared<AdStrategyConfig>();
    std::vector<AdProviderId> Fallback;
    AdFrequencyCapConfig FrequencyCap;
};

struct NativeCampaignConfig {
    std::string Id;
    /// The server sent no id: this one lives as long as the policy and is never stored.
    bool IdGenerated = false;
    bool Active = true;
    std::int64_t StartAt = 0;  ///< Unix seconds, 0 = open
    std::int64_t EndAt = 0;
    std::optional<std::string> Title, Description, CallToAction;
    std::optional<std::string> IconAssetId, BannerAssetId, BannerVideoAssetId;
    std::optional<std::string> ClickUrl, Deeplink;
    int Weight = 1;
    std::shared_ptr<const AdRewardOffer> RewardOffer;
};

struct RewardedCampaignConfig {
    std::string Id;
    bool IdGenerated = false;  ///< as for native campaigns
    bool Active = true;
    std::int64_t StartAt = 0;
    std::int64_t EndAt = 0;
    std::optional<std::string> VideoAssetId, VideoUrl, ImageAssetId, ClickUrl;
    int MinWatchSeconds = 15;
    int Weight = 1;
    std::shared_ptr<const AdRewardOffer> RewardOffer;
};

struct AdUserPlacementState {
    int RatioIndex = 0;
    int RotationIndex = 0;
    int DayImpressions = 0;
    int SessionImpressions = 0;
};

struct AdPlatformConfig {
    /// Above 0: a remote policy.
    std::int32_t Version = 1;
    /// Keyed by provider wire name.
    std::map<std::string, AdProviderConfig> Providers;
    std::map<std::string, AdPlacementConfig> Placements;
    std::map<std::string, std::vector<NativeCampaignConfig>> NativeCampaignPools;
    std::map<std::string, std::vector<RewardedCampaignConfig>> RewardedCampaignPools;
    /// Keyed by strategy state key.
    std::map<std::string, AdUserPlacementState> UserState;
    std::map<std::string, AdUserCampaignRewardState> UserCampaignRewardState;
    /// The server time received with the policy; 0: unknown.
    std::int64_t ServerTimeUnix = 0;

    /// The built-in default, built fresh: Tapsell first, Adivery after it, no house ads.
    static std::shared_ptr<AdPlatformConfig> CreateLegacyDefault();
};

using AdPlatformConfigPtr = std::shared_ptr<const AdPlatformConfig>;

/// The built-in network ids, build settings ("ads.tapsell.native_zone",
/// "ads.tapsell.rewarded_zone", "ads.adivery.native_placement", "ads.adivery.rewarded_placement").
struct BuiltInAdNetworkIds {
    std::string TapsellNativeZone, TapsellRewardedZone, AdiveryNativePlacement, AdiveryRewardedPlacement;
    static BuiltInAdNetworkIds FromSettings();
};

}  // namespace Ads::Domain
