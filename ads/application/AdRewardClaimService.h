// A campaign reward claimed on a click or a watched ad: checked again against the ledger,
// recorded, paid through the granter and reported as one Reward event.
#pragma once

#include <string>
#include <string_view>

#include "ads/application/AdCampaignRewardTracker.h"
#include "ads/domain/AdInterfaces.h"

namespace Ads::Application {

class AdRewardClaimService {
public:
    /// Granter and events may be absent: the claim is still recorded.
    AdRewardClaimService(AdCampaignRewardTracker& tracker, Domain::IAdRewardGranter* granter,
                         Domain::IAdEventReporter* events)
        : tracker_(tracker), granter_(granter), events_(events) {}

    Domain::AdRewardEligibility Evaluate(const std::string& campaignId,
                                         const std::shared_ptr<const Domain::AdRewardOffer>& offer) const;
    /// True when a reward was claimed.
    bool TryClaim(const Domain::AdDecision* decision, Domain::AdRewardTrigger trigger,
                  std::string_view surfacePlacementId);

    /// The Reward event's meta: {"trigger","campaign_id","coins","gems","claims"[,"surface"]}.
    static std::string ClaimMeta(Domain::AdRewardTrigger trigger, const std::string& campaignId,
                                 const Domain::AdRewardPayload& payload, int claims, std::string_view surface);

private:
    AdCampaignRewardTracker& tracker_;
    Domain::IAdRewardGranter* granter_;
    Domain::IAdEventReporter* events_;
};

}  // namespace Ads::Application
