/*
 * Builds ad events and carries them to JSON and back. The constructor fills in an absent id or
 * time and an empty meta. ToJson writes the type as a word from the table below, and FromJson
 * reads it back through the same table and rebuilds the record with the same constructor. Meta is
 * held as text but written as nested JSON.
 */
#include "ads/domain/AdEventRecord.h"

#include <array>

#include "ads/domain/AdDecision.h"
#include "engine/json/ParseLimits.h"
#include "engine/platform/Services.h"

namespace Ads::Domain {

namespace {

// Indexed by the numeric value of AdEventType in both directions, so the order here must follow
// the enumeration: Click is 4 and finds "click".
constexpr std::array<std::string_view, 8> kTypeWires = {
    "request", "filled", "no_fill", "impression", "click", "reward", "skip", "show_fail"};

// Keeps the meta field an object or an array: text that does not parse, or parses to a bare value
// such as 5, is wrapped as {"value":"5"}.
nlohmann::ordered_json NormalisedMeta(const std::string& meta) {
    if (meta.empty()) return nlohmann::ordered_json::object();
    auto parsed = engine::json::TryParseWithin<nlohmann::ordered_json>(meta);
    if (parsed && (parsed->is_object() || parsed->is_array())) return *std::move(parsed);
    return {{"value", meta}};
}

// A non-string value comes back as its JSON text, so 42 reads as "42" and a meta object returns as
// the text the record holds.
std::optional<std::string> TextIfPresent(const nlohmann::ordered_json& element, const char* key) {
    if (!element.contains(key)) return std::nullopt;
    const auto& value = element.at(key);
    return value.is_string() ? value.get<std::string>() : value.dump();
}

}  // namespace

std::string_view AdEventTypeWire::ToWire(AdEventType type) {
    // A negative value becomes a huge unsigned index, so this one bound check covers both ends.
    const auto index = static_cast<std::size_t>(type);
    return index < kTypeWires.size() ? kTypeWires[index] : "unknown";
}

// Case is ignored but blanks are not trimmed, so "Click" matches and " click" does not.
std::optional<AdEventType> AdEventTypeWire::Parse(std::string_view wire) {
    std::string lower(wire);
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    for (std::size_t i = 0; i < kTypeWires.size(); ++i)
        if (kTypeWires[i] == lower) return static_cast<AdEventType>(i);
    return std::nullopt;
}

AdEventRecord::AdEventRecord(AdEventType type, AdFormat format, std::string placementId,
                             AdProviderId providerId, std::string campaignId,
                             std::string decisionToken, std::string metaJson,
                             std::optional<std::string> eventId,
                             std::optional<std::int64_t> timestampUnix)
    : eventId_(eventId ? std::move(*eventId) : NewAdGuid()), type_(type), format_(format),
      placementId_(std::move(placementId)), providerId_(providerId),
      campaignId_(std::move(campaignId)), decisionToken_(std::move(decisionToken)),
      timestampUnix_(timestampUnix ? *timestampUnix
                                   : engine::platform::Services::DeviceClock().UtcNowSeconds()),
      metaJson_(metaJson.empty() ? "{}" : std::move(metaJson)) {
    if (eventId_.size() > MaxEventIdLength) eventId_.resize(MaxEventIdLength);
}

nlohmann::ordered_json AdEventRecord::ToJson() const {
    nlohmann::ordered_json out;
    out["event_id"] = eventId_;
    out["type"] = AdEventTypeWire::ToWire(type_);
    out["format"] = AdFormatName(format_);
    out["placement"] = placementId_;
    out["provider"] = AdProviderIdParser::ToWire(providerId_);
    // Empty ids are left out; FromJson turns the missing key back into an empty string.
    if (!campaignId_.empty()) out["campaign_id"] = campaignId_;
    if (!decisionToken_.empty()) out["decision_token"] = decisionToken_;
    out["ts"] = timestampUnix_;
    out["meta"] = NormalisedMeta(metaJson_);
    return out;
}

std::optional<AdEventRecord> AdEventRecord::FromJson(const nlohmann::ordered_json& element) {
    if (!element.is_object()) return std::nullopt;
    // A missing type reads as empty and yields none; one that is present but not a string throws.
    const auto type = AdEventTypeWire::Parse(element.value("type", std::string()));
    AdProviderId provider;
    if (!type || !AdProviderIdParser::TryParse(element.value("provider", std::string()), provider))
        return std::nullopt;
    std::string meta = "{}";
    if (element.contains("meta")) meta = *TextIfPresent(element, "meta");
    std::optional<std::int64_t> ts;
    if (element.contains("ts")) ts = element.at("ts").get<std::int64_t>();
    return AdEventRecord(*type, ParseAdFormatWord(element.value("format", std::string())),
                         element.value("placement", std::string()), provider,
                         TextIfPresent(element, "campaign_id").value_or(""),
                         TextIfPresent(element, "decision_token").value_or(""), std::move(meta),
                         TextIfPresent(element, "event_id"), ts);
}

// A limit of 0 or an empty list gives "[]".
std::string ToJsonArray(const std::vector<AdEventRecord>& records, std::size_t limit) {
    nlohmann::ordered_json array = nlohmann::ordered_json::array();
    for (std::size_t i = 0; i < records.size() && i < limit; ++i) array.push_back(records[i].ToJson());
    return array.dump();
}

}  // namespace Ads::Domain
