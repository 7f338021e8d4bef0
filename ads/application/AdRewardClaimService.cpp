/*
 * Pays out a campaign reward for a decision that was made earlier. TryClaim filters on the
 * decision and its trigger, evaluates the offer again against the tracker's present state, and
 * then records, grants and reports in that order. The tracker is the state shared with the code
 * that made the decision, while a null granter or event sink only skips its own step.
 */
#include "ads/application/AdRewardClaimService.h"

#include "engine/platform/Services.h"

namespace Ads::Application {

using namespace Ads::Domain;

namespace {

std::int64_t NowUnix() { return engine::platform::Services::DeviceClock().UtcNowSeconds(); }

// A quote or backslash inside an id would otherwise end or distort the JSON string it is placed
// in: a"b becomes a\"b.
std::string Escaped(std::string_view text) {
    std::string out;
    for (const char c : text) {
        if (c == '\\' || c == '"') out += '\\';
        out += c;
    }
    return out;
}

}  // namespace

AdRewardEligibility AdRewardClaimService::Evaluate(const std::string& campaignId,
                                                   const std::shared_ptr<const AdRewardOffer>& offer) const {
    return AdRewardEligibilityEvaluator::Evaluate(offer, tracker_.Get(campaignId), NowUnix());
}

std::string AdRewardClaimService::ClaimMeta(AdRewardTrigger trigger, const std::string& campaignId,
                                            const AdRewardPayload& payload, int claims,
                                            std::string_view surface) {
    std::string meta = "{\"trigger\":\"" + std::string(AdRewardTriggerWire::ToWire(trigger)) +
                       "\",\"campaign_id\":\"" + Escaped(campaignId) + "\",\"coins\":" +
                       std::to_string(payload.Coins) + ",\"gems\":" + std::to_string(payload.Gems) +
                       ",\"claims\":" + std::to_string(claims);
    if (!surface.empty()) meta += ",\"surface\":\"" + Escaped(surface) + "\"";
    return meta + "}";
}

bool AdRewardClaimService::TryClaim(const AdDecision* decision, AdRewardTrigger trigger,
                                    std::string_view surfacePlacementId) {
    // The order of the tests protects each dereference, and an offer tied to another trigger ends
    // here without touching the ledger.
    if (!decision || !decision->Reward || !decision->Reward->CanClaimOn(trigger)) return false;
    const AdRewardDecision& reward = *decision->Reward;
    const std::int64_t now = NowUnix();
    // The decision's eligibility was a first filter: a claim made since then counts here.
    if (!AdRewardEligibilityEvaluator::Evaluate(reward.Offer, tracker_.Get(reward.CampaignId), now).IsEligible)
        return false;
    // The claim enters the ledger before the payout and before the event reads RewardClaims back,
    // and it carries the same time that the check used.
    tracker_.RecordClaim(reward.CampaignId, now);
    if (granter_) granter_->Grant(reward.Offer->Payload, "AdOffer", reward.CampaignId);
    if (events_) {
        // A surface equal to the decision's own placement adds nothing, so it is passed as empty
        // and ClaimMeta leaves the key out.
        const std::string_view surface =
            surfacePlacementId != decision->PlacementId ? surfacePlacementId : std::string_view();
        events_->Report(AdEventRecord(AdEventType::Reward, decision->Format, decision->PlacementId,
                                      decision->ProviderId, reward.CampaignId, decision->DecisionToken,
                                      ClaimMeta(trigger, reward.CampaignId, reward.Offer->Payload,
                                                tracker_.GetOrCreate(reward.CampaignId).RewardClaims,
                                                surface)));
    }
    return true;
}

}  // namespace Ads::Application
