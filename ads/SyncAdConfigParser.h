// The ad policy of a sync reply. Declared only with the one step the backend client calls; built
// with the ads work (parser, config store and facade).
#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/Component.h"

/// What the backend client's log lines name of an installed ad policy.
struct AdPolicySummary {
    std::string version;
    int placements = 0;
    int rewardedPools = 0;  ///< rewarded campaign pools
    int nativePools = 0;    ///< native campaign pools
};

class SyncAdConfigParser : public engine::Component {
public:
    static inline engine::Ref<SyncAdConfigParser> Instance;

    /// Parses "ad_configs" with the player's ad state (null when absent) at the server time
    /// (Unix seconds), installs it in the config store and hands it to the ad facade when there
    /// is one. Throws on a malformed policy.
    virtual AdPolicySummary ParseAndInstall(const nlohmann::ordered_json& /*adConfigs*/,
                                            const nlohmann::ordered_json& /*userAdState*/,
                                            const nlohmann::ordered_json& /*userAdCampaignState*/,
                                            std::int64_t /*serverTime*/) {
        return {};
    }
};
