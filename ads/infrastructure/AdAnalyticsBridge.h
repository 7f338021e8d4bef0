// Every analytics-worthy ad moment of every provider, sent to both analytics services: an ad
// event to the game-analytics service and "ad_shown" to the metrics service.
#pragma once

#include <string_view>

#include "ads/domain/AdIds.h"

namespace Ads::Infrastructure {

class AdAnalyticsBridge {
public:
    AdAnalyticsBridge() = delete;

    enum class Action { Undefined = 0, Clicked = 1, Show = 2, FailedShow = 3, RewardReceived = 4, Request = 5, Loaded = 6 };

    static void Report(Action action, Domain::AdFormat format, Domain::AdProviderId providerId,
                       std::string_view placement);

    static void ReportRequest(Domain::AdFormat f, Domain::AdProviderId p, std::string_view placement) { Report(Action::Request, f, p, placement); }
    static void ReportLoaded(Domain::AdFormat f, Domain::AdProviderId p, std::string_view placement) { Report(Action::Loaded, f, p, placement); }
    static void ReportShow(Domain::AdFormat f, Domain::AdProviderId p, std::string_view placement) { Report(Action::Show, f, p, placement); }
    static void ReportClick(Domain::AdFormat f, Domain::AdProviderId p, std::string_view placement) { Report(Action::Clicked, f, p, placement); }
    static void ReportFailedShow(Domain::AdFormat f, Domain::AdProviderId p, std::string_view placement) { Report(Action::FailedShow, f, p, placement); }
    static void ReportReward(Domain::AdFormat f, Domain::AdProviderId p, std::string_view placement) { Report(Action::RewardReceived, f, p, placement); }
    static void ReportUndefined(Domain::AdFormat f, Domain::AdProviderId p, std::string_view placement) { Report(Action::Undefined, f, p, placement); }

    /// The service's ad type and its name: native and banner ads are "Banner" (6), rewarded
    /// "RewardedVideo" (2), interstitial "Interstitial" (4), anything else "Undefined" (0).
    struct GaType {
        int value;
        std::string_view name;
    };
    static GaType ToGaType(Domain::AdFormat format);
    static std::string_view ActionName(Action action);
    /// "Tapsell", "Direct", "Adivery"; a value outside the enumeration gets its wire name.
    static std::string_view SdkName(Domain::AdProviderId providerId);
};

}  // namespace Ads::Infrastructure
