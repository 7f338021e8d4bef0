// One moment of an ad's life (request, fill, no fill, impression, click, reward, skip, show
// failure) as the ad-event queue stores and uploads it.
#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ads/domain/AdIds.h"

namespace Ads::Domain {

enum class AdEventType : std::int32_t {
    Request = 0, Filled = 1, NoFill = 2, Impression = 3, Click = 4, Reward = 5, Skip = 6, ShowFail = 7
};

class AdEventTypeWire {
public:
    AdEventTypeWire() = delete;
    /// "request" ... "show_fail", "unknown" outside the enumeration.
    static std::string_view ToWire(AdEventType type);
    static std::optional<AdEventType> Parse(std::string_view wire);
};

class AdEventRecord {
public:
    static constexpr std::size_t MaxEventIdLength = 36;

    /// An absent event id becomes a new one (a given one is cut to 36 characters), an absent
    /// time the current UTC time, an empty meta "{}".
    AdEventRecord(AdEventType type, AdFormat format, std::string placementId,
                  AdProviderId providerId, std::string campaignId, std::string decisionToken,
                  std::string metaJson, std::optional<std::string> eventId = std::nullopt,
                  std::optional<std::int64_t> timestampUnix = std::nullopt);

    const std::string& EventId() const { return eventId_; }
    AdEventType Type() const { return type_; }
    AdFormat Format() const { return format_; }
    const std::string& PlacementId() const { return placementId_; }
    AdProviderId ProviderId() const { return providerId_; }
    const std::string& CampaignId() const { return campaignId_; }
    const std::string& DecisionToken() const { return decisionToken_; }
    std::int64_t TimestampUnix() const { return timestampUnix_; }
    const std::string& MetaJson() const { return metaJson_; }

    /// The element of the stored queue and of "events_json".
    nlohmann::ordered_json ToJson() const;
    /// None for an element whose type or provider is unknown; throws on a damaged element.
    static std::optional<AdEventRecord> FromJson(const nlohmann::ordered_json& element);

private:
    std::string eventId_;
    AdEventType type_;
    AdFormat format_;
    std::string placementId_;
    AdProviderId providerId_;
    std::string campaignId_;
    std::string decisionToken_;
    std::int64_t timestampUnix_;
    std::string metaJson_;
};

/// The compact JSON array of the first at most `limit` records.
std::string ToJsonArray(const std::vector<AdEventRecord>& records, std::size_t limit);

}  // namespace Ads::Domain
