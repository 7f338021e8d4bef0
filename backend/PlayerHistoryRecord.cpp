// The player-history record: wire names, defaults and its JSON form.
#include "backend/PlayerHistoryRecord.h"

#include <algorithm>
#include <array>
#include <limits>
#include <stdexcept>
#include <utility>

#include "engine/crypto/Aes.h"
#include "engine/json/ParseLimits.h"
#include "engine/platform/Services.h"

namespace PlayerHistory::Domain {
namespace {

using Json = nlohmann::ordered_json;

// Converts player-history records to and from JSON, with one table per enum pairing each value
// with its wire name. The constructor fills in whatever identity, version, time or meta the fields
// lack, so new and restored records take the same path. ToJson leaves out empty or absent optional
// values, and FromJson reads a missing key back as empty or absent. Meta is held as text inside
// the record and becomes a JSON value only on output. ToJsonArray joins the first records of a
// list into one text.
template <typename Enum>
struct WireName {
    Enum value;
    std::string_view name;
};

// Names must be lower case, because TryParseIn lowercases the input but not the table. The array
// size is written out, so a new entry needs the count raised too.
constexpr std::array<WireName<PlayerHistoryCategory>, 7> kCategories{{
    {PlayerHistoryCategory::Economy, "economy"},
    {PlayerHistoryCategory::Progression, "progression"},
    {PlayerHistoryCategory::Purchase, "purchase"},
    {PlayerHistoryCategory::Reward, "reward"},
    {PlayerHistoryCategory::Unlock, "unlock"},
    {PlayerHistoryCategory::Admin, "admin"},
    {PlayerHistoryCategory::Other, "other"},
}};

// A type missing from this table would be written as "other" and could not be parsed back to
// itself.
constexpr std::array<WireName<PlayerHistoryType>, 12> kTypes{{
    {PlayerHistoryType::GemSink, "gem_sink"},
    {PlayerHistoryType::GemSource, "gem_source"},
    {PlayerHistoryType::CoinSink, "coin_sink"},
    {PlayerHistoryType::CoinSource, "coin_source"},
    {PlayerHistoryType::MoneySink, "money_sink"},
    {PlayerHistoryType::MoneySource, "money_source"},
    {PlayerHistoryType::CarBuy, "car_buy"},
    {PlayerHistoryType::CarUpgrade, "car_upgrade"},
    {PlayerHistoryType::ContentUnlock, "content_unlock"},
    {PlayerHistoryType::RewardGrant, "reward_grant"},
    {PlayerHistoryType::TicketBuy, "ticket_buy"},
    {PlayerHistoryType::Other, "other"},
}};

std::string Lower(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c); });
    return lower;
}

// A value without an entry becomes "other", so writing a record does not fail on an enum value the
// table lacks.
template <typename Enum, std::size_t N>
std::string ToWireIn(const std::array<WireName<Enum>, N>& table, Enum value) {
    for (const auto& entry : table)
        if (entry.value == value) return std::string(entry.name);
    return "other";
}

// Sets out in both cases: to the match, or to the fallback when returning false. The result is
// what separates a real "other", which returns true, from an unknown name, which also leaves Other
// in out.
template <typename Enum, std::size_t N>
bool TryParseIn(const std::array<WireName<Enum>, N>& table, std::string_view value, Enum& out,
                Enum fallback) {
    const std::string lower = Lower(value);
    for (const auto& entry : table)
        if (entry.name == lower) {
            out = entry.value;
            return true;
        }
    out = fallback;
    return false;
}

/// The meta as it goes on the wire: an object or array embedded, anything else wrapped.
Json NormalisedMeta(const std::string& meta) {
    if (meta.empty()) return Json::object();
    // Text that does not parse within the limits gives no value and falls through to the wrapping
    // below, as do plain JSON values such as 5 or true.
    if (auto parsed = engine::json::TryParseWithin<Json>(meta);
        parsed && (parsed->is_object() || parsed->is_array()))
        return *std::move(parsed);
    // The original text is kept as a string: hello becomes {"value":"hello"}, and 5 becomes
    // {"value":"5"}.
    return Json{{"value", meta}};
}

// A string comes back without its quotes, anything else as its JSON text: the number 7 gives "7"
// and an object gives its serialized form. FromJson relies on this to take meta as text.
std::optional<std::string> TextOf(const Json& element, const char* key) {
    const auto it = element.find(key);
    if (it == element.end()) return std::nullopt;
    return it->is_string() ? it->get<std::string>() : it->dump();
}

std::optional<std::int32_t> IntOf(const Json& element, const char* key) {
    const auto it = element.find(key);
    // An explicit null counts as absent, the same as a missing key.
    if (it == element.end() || it->is_null()) return std::nullopt;
    const auto value = it->get<std::int64_t>();  // throws on a value that is not a number
    // Read as 64 bits first so that the range can be checked: 3000000000 is refused here, where a
    // direct 32-bit read would silently change it.
    if (!std::in_range<std::int32_t>(value)) throw std::out_of_range(key);
    return static_cast<std::int32_t>(value);
}

}  // namespace

std::string PlayerHistoryCategoryWire::ToWire(PlayerHistoryCategory category) {
    return ToWireIn(kCategories, category);
}

bool PlayerHistoryCategoryWire::TryParse(std::string_view value, PlayerHistoryCategory& category) {
    return TryParseIn(kCategories, value, category, PlayerHistoryCategory::Other);
}

std::string PlayerHistoryTypeWire::ToWire(PlayerHistoryType type) { return ToWireIn(kTypes, type); }

bool PlayerHistoryTypeWire::TryParse(std::string_view value, PlayerHistoryType& type) {
    return TryParseIn(kTypes, value, type, PlayerHistoryType::Other);
}

// None has no wire name, and ToJson leaves the "direction" key out for it.
std::optional<std::string> PlayerHistoryDirectionWire::ToWire(PlayerHistoryDirection direction) {
    switch (direction) {
        case PlayerHistoryDirection::Sink: return "sink";
        case PlayerHistoryDirection::Source: return "source";
        default: return std::nullopt;
    }
}

// Ignores ASCII case. Unknown text gives None and is not an error, so an odd direction does not
// cost the whole record.
PlayerHistoryDirection PlayerHistoryDirectionWire::Parse(std::string_view value) {
    const std::string lower = Lower(value);
    if (lower == "source") return PlayerHistoryDirection::Source;
    if (lower == "sink") return PlayerHistoryDirection::Sink;
    return PlayerHistoryDirection::None;
}

PlayerHistoryRecord::PlayerHistoryRecord(PlayerHistoryFields fields) : fields_(std::move(fields)) {
    // Only a missing id is generated, so a record restored by FromJson keeps the one it was first
    // given.
    if (!fields_.eventId) fields_.eventId = engine::crypto::RandomHex(16);
    // Longer ids are cut at the end; two that differ only beyond MaxEventIdLength become equal.
    if (fields_.eventId->size() > MaxEventIdLength) fields_.eventId->resize(MaxEventIdLength);
    if (!fields_.schemaVersion) fields_.schemaVersion = CurrentSchemaVersion;
    // The device clock is read only for a record without a time, so a restored one keeps the
    // moment it was made.
    if (!fields_.timestampUnix)
        fields_.timestampUnix = engine::platform::Services::DeviceClock().UtcNowSeconds();
    if (fields_.metaJson.empty()) fields_.metaJson = "{}";
}

// Keys appear in the order they are set, since the type is ordered. Id, version, category, type,
// time and meta are written for every record, the rest only when they hold something.
Json PlayerHistoryRecord::ToJson() const {
    Json out;
    out["event_id"] = EventId();
    out["schema_version"] = SchemaVersion();
    out["category"] = PlayerHistoryCategoryWire::ToWire(Category());
    out["type"] = PlayerHistoryTypeWire::ToWire(Type());
    out["ts"] = TimestampUnix();
    // Empty text means "not set" and gets no key; FromJson turns the missing key back into empty
    // text.
    const auto putText = [&out](const char* key, const std::string& value) {
        if (!value.empty()) out[key] = value;
    };
    // Tests for presence and not for zero, so a balance of 0 is still written.
    const auto putNumber = [&out](const char* key, std::optional<std::int32_t> value) {
        if (value) out[key] = *value;
    };
    putText("entity_type", EntityType());
    putText("entity_id", EntityId());
    putText("currency", Currency());
    putNumber("amount", Amount());
    if (const auto direction = PlayerHistoryDirectionWire::ToWire(Direction()))
        out["direction"] = *direction;
    putNumber("balance_before", BalanceBefore());
    putNumber("balance_after", BalanceAfter());
    putText("source", Source());
    putText("reason", Reason());
    out["meta"] = NormalisedMeta(MetaJson());
    return out;
}

// Fails in two ways that a caller must tell apart: an unknown or missing category or type returns
// nullopt, while an element that is not an object, or a number that is of the wrong kind or out of
// range, throws.
std::optional<PlayerHistoryRecord> PlayerHistoryRecord::FromJson(const Json& element) {
    if (!element.is_object()) throw std::invalid_argument("history element is not an object");
    PlayerHistoryFields fields;
    // A missing key is parsed as empty text, which no table holds, so the record is rejected and
    // not filed under Other.
    if (!PlayerHistoryCategoryWire::TryParse(TextOf(element, "category").value_or(""),
                                             fields.category) ||
        !PlayerHistoryTypeWire::TryParse(TextOf(element, "type").value_or(""), fields.type))
        return std::nullopt;
    // An embedded object comes back as its JSON text, which the next ToJson parses and embeds
    // again.
    fields.metaJson = TextOf(element, "meta").value_or("{}");
    fields.entityType = TextOf(element, "entity_type").value_or("");
    fields.entityId = TextOf(element, "entity_id").value_or("");
    fields.currency = TextOf(element, "currency").value_or("");
    fields.source = TextOf(element, "source").value_or("");
    fields.reason = TextOf(element, "reason").value_or("");
    fields.eventId = TextOf(element, "event_id");
    fields.amount = IntOf(element, "amount");
    fields.balanceBefore = IntOf(element, "balance_before");
    fields.balanceAfter = IntOf(element, "balance_after");
    fields.schemaVersion = IntOf(element, "schema_version");
    if (const auto direction = TextOf(element, "direction"))
        fields.direction = PlayerHistoryDirectionWire::Parse(*direction);
    // A missing "ts" is left for the constructor to fill with the current time; one that is
    // present but not a number throws.
    if (const auto ts = element.find("ts"); ts != element.end())
        fields.timestampUnix = ts->get<std::int64_t>();
    return PlayerHistoryRecord(std::move(fields));
}

// Takes records from the front and leaves the list unchanged: with a limit of 50 and 120 records,
// the first 50 are written. No records, or a limit of 0, gives "[]".
std::string ToJsonArray(const std::vector<PlayerHistoryRecord>& records, std::size_t limit) {
    Json array = Json::array();
    const std::size_t count = std::min(limit, records.size());
    for (std::size_t i = 0; i < count; ++i) array.push_back(records[i].ToJson());
    return array.dump();
}

}  // namespace PlayerHistory::Domain
