// The ad parts of a data-sync reply ("ad_configs", "user_ad_state", "user_ad_campaign_state")
// turned into an ad policy. Nothing in a reply is an error: what cannot be used is skipped, and
// a policy left without providers or placements is the built-in default.
#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string_view>

#include "ads/domain/AdPlatformConfig.h"

namespace Ads::Infrastructure {

class SyncAdConfigParser {
public:
    using Json = nlohmann::ordered_json;

    SyncAdConfigParser() = delete;

    /// A missing node is JSON null.
    static std::shared_ptr<Domain::AdPlatformConfig> Parse(const Json& adConfigs, const Json& userAdState,
                                                           const Json& userAdCampaignState,
                                                           std::int64_t serverTimeUnix);
    /// Parses the reply's policy, puts it in force and hands it to the ad facade when there is
    /// one; the policy now in force.
    static Domain::AdPlatformConfigPtr ParseAndInstall(const Json& adConfigs, const Json& userAdState,
                                                       const Json& userAdCampaignState,
                                                       std::int64_t serverTimeUnix);

    /// The family prefix wins over the "format" word; a blank word is Native.
    static Domain::AdFormat InferPlacementFormat(std::string_view placementId, const Json& rawFormat);
    static Domain::AdFormat ParseFormat(std::string_view value);
    static Domain::AdStrategyType ParseStrategyType(std::string_view value);
};

}  // namespace Ads::Infrastructure
