// The claim ledger: per campaign, how often its reward was claimed and when last, kept in the
// plain preference item "ad_campaign_reward_state_v1" as `id=claims:unixSeconds;...` and merged
// with the counts the server sends.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>

#include "ads/domain/AdPlatformConfig.h"

namespace engine {
class Preferences;
}

namespace Ads::Application {

class AdCampaignRewardTracker {
public:
    static constexpr std::string_view PrefsKey = "ad_campaign_reward_state_v1";
    /// Longer campaign ids from the server are counted for the run but not stored, so the
    /// stored text stays bounded whatever the server sends.
    static constexpr std::size_t MaxStoredIdLength = 128;

    /// Loads the saved ledger; without preferences it keeps its counts in memory only.
    explicit AdCampaignRewardTracker(engine::Preferences* prefs);

    /// Takes the larger claim count and the larger claim time of the server and the device,
    /// then saves.
    void SeedFromConfig(const Domain::AdPlatformConfig* config);
    Domain::AdUserCampaignRewardState GetOrCreate(const std::string& campaignId);
    const Domain::AdUserCampaignRewardState* Get(const std::string& campaignId) const;
    /// atUnix below 1 stands for the device's clock now.
    void RecordClaim(const std::string& campaignId, std::int64_t atUnix);

    /// The saved form; "%", ";", "=" and ":" in ids are percent-encoded so every id reads back.
    /// Ids in `unsaved` and ids longer than MaxStoredIdLength are left out.
    static std::string Serialize(const std::map<std::string, Domain::AdUserCampaignRewardState>& states,
                                 const std::set<std::string>& unsaved);
    /// Entries that do not read are skipped.
    static std::map<std::string, Domain::AdUserCampaignRewardState> Deserialize(std::string_view text);

private:
    void Save();

    engine::Preferences* prefs_;
    std::map<std::string, Domain::AdUserCampaignRewardState> _states;
    /// Ids the parser made up for campaigns the server sent without one: a new one comes with
    /// every sync, so storing them would only grow the ledger.
    std::set<std::string> generatedIds_;
};

}  // namespace Ads::Application
