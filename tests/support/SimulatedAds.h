// The ad side of the simulated backend: the ad policy and the player's ad state it puts into
// every sync reply, and refusals of the next ad-event uploads on demand. Thread-safe.
#pragma once

#include <deque>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>

#include "tests/support/LocalTestBackend.h"

namespace test_support {

class SimulatedAds {
public:
    using Json = nlohmann::ordered_json;

    /// "ad_configs" of every sync reply from now on; null sends none.
    void SetPolicy(Json adConfigs, Json userAdState = nullptr, Json userAdCampaignState = nullptr);
    /// The next uploads are answered with these HTTP statuses (400, 401, 429, 500), in order.
    void RefuseNextUploads(std::initializer_list<int> statuses);

    void AddTo(Json& syncReply) const;
    std::optional<ScriptedReply> TakeUploadRefusal();

private:
    mutable std::mutex mutex_;
    Json adConfigs_, userAdState_, userAdCampaignState_;
    std::deque<int> refusals_;
};

}  // namespace test_support
