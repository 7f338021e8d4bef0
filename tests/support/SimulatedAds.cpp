/*
 * Keeps the ad data and upload refusals a test sets up, adds the data to sync replies and hands
 * out refusals one by one, with a single mutex between the test and the server threads.
 */
#include "tests/support/SimulatedAds.h"

#include "tests/support/BackendProtocolFake.h"

namespace test_support {

void SimulatedAds::SetPolicy(Json adConfigs, Json userAdState, Json userAdCampaignState) {
    std::lock_guard lock(mutex_);
    adConfigs_ = std::move(adConfigs);
    userAdState_ = std::move(userAdState);
    userAdCampaignState_ = std::move(userAdCampaignState);
}

void SimulatedAds::RefuseNextUploads(std::initializer_list<int> statuses) {
    std::lock_guard lock(mutex_);
    // New statuses queue up behind those not yet used.
    refusals_.insert(refusals_.end(), statuses);
}

void SimulatedAds::AddTo(Json& syncReply) const {
    std::lock_guard lock(mutex_);
    // Without ad configs the two user states are held back as well.
    if (adConfigs_.is_null()) return;
    syncReply["ad_configs"] = adConfigs_;
    if (!userAdState_.is_null()) syncReply["user_ad_state"] = userAdState_;
    if (!userAdCampaignState_.is_null()) syncReply["user_ad_campaign_state"] = userAdCampaignState_;
}

// Each call uses up one refusal; nothing means the upload is not refused.
std::optional<ScriptedReply> SimulatedAds::TakeUploadRefusal() {
    std::lock_guard lock(mutex_);
    if (refusals_.empty()) return std::nullopt;
    const int status = refusals_.front();
    refusals_.pop_front();
    return JsonReply(Json{{"status", false}, {"message", "refused"}}, status);
}

}  // namespace test_support
