// Campaign reward offers: what a house-ad campaign pays for a click or a watched ad, the claim
// counts kept per campaign, and the eligibility test that limits claims and spaces them out.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace Ads::Domain {

enum class AdRewardTrigger : std::int32_t { Click = 0, Complete = 1 };

/// What the strategy does with a campaign while its offer cannot be claimed.
enum class AdRewardIneligibleBehavior : std::int32_t { FallbackProvider = 0, ShowWithoutReward = 1, Hide = 2 };

struct AdRewardPayload {
    int Coins = 0;
    int Gems = 0;
    /// Further named amounts above 0; kept and counted, granted by nothing yet.
    std::map<std::string, int> Extras;

    bool IsEmpty() const { return Coins <= 0 && Gems <= 0 && Extras.empty(); }
    /// True when the wallet has something to pay: extras alone pay nothing.
    bool HasCurrency() const { return Coins > 0 || Gems > 0; }
};

struct AdRewardOffer {
    bool Enabled = false;
    AdRewardTrigger Trigger = AdRewardTrigger::Click;
    AdRewardPayload Payload;
    /// Claims allowed per player; 0 or less: no limit.
    int MaxClaims = 0;
    /// Seconds after a claim before the next; 0 or less: none.
    int CooldownSeconds = 0;
    AdRewardIneligibleBehavior OnIneligible = AdRewardIneligibleBehavior::FallbackProvider;

    bool HasGrantablePayload() const { return Enabled && !Payload.IsEmpty(); }
};

struct AdUserCampaignRewardState {
    int RewardClaims = 0;
    /// Unix seconds of the last claim; 0 means never.
    std::int64_t LastRewardAtUnix = 0;

    bool operator==(const AdUserCampaignRewardState&) const = default;
};

struct AdRewardEligibility {
    bool HasOffer = false;
    bool IsEligible = false;
    std::shared_ptr<const AdRewardOffer> Offer;
    AdRewardIneligibleBehavior Behavior = AdRewardIneligibleBehavior::FallbackProvider;
    /// "no_offer", "max_claims", "cooldown" or "eligible".
    std::string Reason = "no_offer";

    static AdRewardEligibility None() { return {}; }
    /// Whether the campaign may be shown at all.
    bool CanServeCreative() const {
        return !HasOffer || IsEligible || Behavior == AdRewardIneligibleBehavior::ShowWithoutReward;
    }
};

/// The offer of a decision's campaign and whether it was claimable when the decision was made.
/// Immutable once inside its decision.
struct AdRewardDecision {
    AdRewardDecision(std::shared_ptr<const AdRewardOffer> offer, bool eligible, std::string campaignId)
        : Offer(std::move(offer)), Eligible(eligible), CampaignId(std::move(campaignId)) {}

    bool CanClaimOn(AdRewardTrigger trigger) const {
        return Eligible && Offer && Offer->HasGrantablePayload() && Offer->Trigger == trigger;
    }

    std::shared_ptr<const AdRewardOffer> Offer;
    bool Eligible;
    std::string CampaignId;
};

class AdRewardTriggerWire {
public:
    AdRewardTriggerWire() = delete;
    static std::string_view ToWire(AdRewardTrigger trigger);
    /// "complete", "reward" and "completion" are Complete; every other word is Click.
    static AdRewardTrigger Parse(std::string_view word);
};

class AdRewardIneligibleBehaviorWire {
public:
    AdRewardIneligibleBehaviorWire() = delete;
    /// "show_without_reward" and "show", "hide"; every other word is FallbackProvider.
    static AdRewardIneligibleBehavior Parse(std::string_view word);
};

class AdRewardEligibilityEvaluator {
public:
    AdRewardEligibilityEvaluator() = delete;
    /// A clock earlier than the last claim keeps the offer cooling down; a clock of 0 (unknown)
    /// skips the cooldown.
    static AdRewardEligibility Evaluate(const std::shared_ptr<const AdRewardOffer>& offer,
                                        const AdUserCampaignRewardState* state, std::int64_t nowUnix);
};

}  // namespace Ads::Domain
