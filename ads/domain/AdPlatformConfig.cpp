/*
 * Builds the ad policy that applies without one from the server. The network ids are read first,
 * then providers are given their zones, and then three placements are filled with a strategy and a
 * fallback order. Each call returns a new config, so changing one result leaves the others as they
 * were.
 */
#include "ads/domain/AdPlatformConfig.h"

#include "engine/core/Settings.h"

namespace Ads::Domain {

std::string_view AdStrategyTypeTitle(AdStrategyType type) {
    switch (type) {
        case AdStrategyType::Ratio: return "Ratio";
        case AdStrategyType::Weighted: return "Weighted";
        case AdStrategyType::Rotation: return "Rotation";
        case AdStrategyType::Percentage: return "Percentage";
        default: return "Priority";
    }
}

BuiltInAdNetworkIds BuiltInAdNetworkIds::FromSettings() {
    const auto& s = engine::Settings::Current();
    // The values fill the struct by position, and all four are strings, so a swapped pair would
    // still compile and put an id under the wrong network or format.
    return {s.GetString("ads.tapsell.native_zone", "64b7e1c2a9f04d3e8c5b1a07"),
            s.GetString("ads.tapsell.rewarded_zone", "64b7e1f5a9f04d3e8c5b1a1c"),
            s.GetString("ads.adivery.native_placement", "9e2f4c1a-7b3d-4e8a-a5c6-1d0f2b3e4a57"),
            s.GetString("ads.adivery.rewarded_placement", "3c8a1f0e-5d2b-4a7c-9e6f-8b1d2c3a4f60")};
}

std::shared_ptr<AdPlatformConfig> AdPlatformConfig::CreateLegacyDefault() {
    const BuiltInAdNetworkIds ids = BuiltInAdNetworkIds::FromSettings();
    auto config = std::make_shared<AdPlatformConfig>();
    // The struct starts at 1, which would mark this as a remote policy, so 0 has to be set.
    config->Version = 0;
    config->Providers["tapsell"] = {AdProviderId::Tapsell, true,
                                    {{"native_default", ids.TapsellNativeZone},
                                     {"native_menu", ids.TapsellNativeZone},
                                     {"rewarded_default", ids.TapsellRewardedZone}}};
    config->Providers["direct"] = {AdProviderId::Direct, false, {}};
    config->Providers["adivery"] = {AdProviderId::Adivery, true,
                                    {{"rewarded_default", ids.AdiveryRewardedPlacement},
                                     {"native_default", ids.AdiveryNativePlacement},
                                     {"native_menu", ids.AdiveryNativePlacement}}};
    // Makes a new strategy on each call; its type stays at the default, Priority.
    auto tapsellFirst = [] {
        auto strategy = std::make_shared<AdStrategyConfig>();
        strategy->Entries.push_back({AdProviderId::Tapsell, 1, 1, 0, std::nullopt});
        return strategy;
    };
    const std::vector<AdProviderId> fallback = {AdProviderId::Tapsell, AdProviderId::Adivery};
    AdPlacementConfig nativeDefault{"native_default", AdFormat::Native, true, false, tapsellFirst(), fallback, {}};
    // Takes the strategy pointer from nativeDefault, so it must run before that placement is moved
    // into the map and its pointer is left null.
    AdPlacementConfig nativeMenu{"native_menu", AdFormat::Native, true, true, nativeDefault.Strategy, fallback, {}};
    AdPlacementConfig rewardedDefault{"rewarded_default", AdFormat::Rewarded, true, false, tapsellFirst(), fallback, {}};
    config->Placements["native_default"] = std::move(nativeDefault);
    config->Placements["native_menu"] = std::move(nativeMenu);
    config->Placements["rewarded_default"] = std::move(rewardedDefault);
    return config;
}

}  // namespace Ads::Domain
