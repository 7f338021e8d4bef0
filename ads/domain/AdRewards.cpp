/*
 * Turns reward words into enum values and decides whether a campaign's offer can be claimed now.
 * Evaluate compares the offer's limits with the player's claim record and only reads both, so a
 * positive answer does not count as a claim.
 */
#include "ads/domain/AdRewards.h"

#include "ads/domain/AdIds.h"

namespace Ads::Domain {

std::string_view AdRewardTriggerWire::ToWire(AdRewardTrigger trigger) {
    return trigger == AdRewardTrigger::Complete ? "complete" : "click";
}

AdRewardTrigger AdRewardTriggerWire::Parse(std::string_view word) {
    const std::string w = LowerTrimmed(word);
    return w == "complete" || w == "reward" || w == "completion" ? AdRewardTrigger::Complete
                                                                 : AdRewardTrigger::Click;
}

AdRewardIneligibleBehavior AdRewardIneligibleBehaviorWire::Parse(std::string_view word) {
    const std::string w = LowerTrimmed(word);
    if (w == "show_without_reward" || w == "show") return AdRewardIneligibleBehavior::ShowWithoutReward;
    if (w == "hide") return AdRewardIneligibleBehavior::Hide;
    return AdRewardIneligibleBehavior::FallbackProvider;
}

AdRewardEligibility AdRewardEligibilityEvaluator::Evaluate(
    const std::shared_ptr<const AdRewardOffer>& offer, const AdUserCampaignRewardState* state,
    std::int64_t nowUnix) {
    // A disabled or empty offer is reported as no offer, so CanServeCreative still lets the
    // campaign run as a plain ad.
    if (!offer || !offer->HasGrantablePayload()) return AdRewardEligibility::None();
    const AdUserCampaignRewardState fresh;
    const AdUserCampaignRewardState& s = state ? *state : fresh;
    auto result = [&](bool eligible, const char* reason) {
        return AdRewardEligibility{true, eligible, offer, offer->OnIneligible, reason};
    };
    if (offer->MaxClaims > 0 && s.RewardClaims >= offer->MaxClaims) return result(false, "max_claims");
    // With a cooldown of 3600 and a last claim at 1000, a clock of 4000 gives 3000 and is refused;
    // at 4600 the difference is 3600 and the offer is open again.
    if (offer->CooldownSeconds > 0 && nowUnix > 0 && s.LastRewardAtUnix > 0 &&
        nowUnix - s.LastRewardAtUnix < offer->CooldownSeconds)
        return result(false, "cooldown");
    return result(true, "eligible");
}

}  // namespace Ads::Domain
