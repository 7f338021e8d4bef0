/*
 * Translates an ad moment into the words the analytics services receive and sends it to both.
 * Every Report... shortcut in the class ends in Report, which looks up the action, ad type and
 * provider names and passes the same four texts to each service. It keeps no state.
 */
#include "ads/infrastructure/AdAnalyticsBridge.h"

#include <array>

#include "backend/MyGameAnalytics.h"
#include "engine/platform/Services.h"

namespace Ads::Infrastructure {

using Domain::AdFormat;
using Domain::AdProviderId;

AdAnalyticsBridge::GaType AdAnalyticsBridge::ToGaType(AdFormat format) {
    switch (format) {
        case AdFormat::Native:
        case AdFormat::Banner: return {6, "Banner"};
        case AdFormat::Rewarded: return {2, "RewardedVideo"};
        case AdFormat::Interstitial: return {4, "Interstitial"};
        default: return {0, "Undefined"};
    }
}

std::string_view AdAnalyticsBridge::ActionName(Action action) {
    // Indexed by the numeric value of Action, so the order here must follow the enum, and a new
    // action needs its name at the same position.
    static constexpr std::array<std::string_view, 7> kNames = {
        "Undefined", "Clicked", "Show", "FailedShow", "RewardReceived", "Request", "Loaded"};
    const auto index = static_cast<std::size_t>(action);
    // A negative value becomes a huge index after the cast and also ends up as "Undefined".
    return index < kNames.size() ? kNames[index] : kNames[0];
}

std::string_view AdAnalyticsBridge::SdkName(AdProviderId providerId) {
    switch (providerId) {
        case AdProviderId::Tapsell: return "Tapsell";
        case AdProviderId::Direct: return "Direct";
        case AdProviderId::Adivery: return "Adivery";
        default: return Domain::AdProviderIdParser::ToWire(providerId);
    }
}

void AdAnalyticsBridge::Report(Action action, AdFormat format, AdProviderId providerId,
                               std::string_view placement) {
    // The view outlives the temporary GaType because the name is a string literal.
    const std::string_view adType = ToGaType(format).name;
    engine::platform::Services::GameAnalytics().AdEvent(ActionName(action), adType, SdkName(providerId),
                                                        placement);
    AppMetricaActivator::ReportAdEvent(ActionName(action), adType, SdkName(providerId), placement);
}

}  // namespace Ads::Infrastructure
