// One entry of the player history, the game's audit trail of its economy: the kinds of entry,
// their names on the wire, the immutable record and its JSON form (the queue kept in storage and
// the batches uploaded are the same array).
#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace PlayerHistory::Domain {

enum class PlayerHistoryCategory : std::int32_t {
    Economy = 0,
    Progression = 1,
    Purchase = 2,
    Reward = 3,
    Unlock = 4,
    Admin = 5,
    Other = 6,
};

enum class PlayerHistoryType : std::int32_t {
    GemSink = 0,
    GemSource = 1,
    CoinSink = 2,
    CoinSource = 3,
    MoneySink = 4,
    MoneySource = 5,
    CarBuy = 6,
    CarUpgrade = 7,
    ContentUnlock = 8,
    RewardGrant = 9,
    TicketBuy = 11,
    Other = 12,
};

/// Whether currency came in or went out; None when none moved.
enum class PlayerHistoryDirection : std::int32_t { None = 0, Source = 1, Sink = 2 };

struct PlayerHistoryCategoryWire {
    /// The wire name; "other" for a value outside the table.
    static std::string ToWire(PlayerHistoryCategory category);
    /// An exact match after lower-casing (no trimming); fails with Other.
    static bool TryParse(std::string_view value, PlayerHistoryCategory& category);
};

struct PlayerHistoryTypeWire {
    static std::string ToWire(PlayerHistoryType type);
    static bool TryParse(std::string_view value, PlayerHistoryType& type);
};

struct PlayerHistoryDirectionWire {
    /// "sink", "source", or no value.
    static std::optional<std::string> ToWire(PlayerHistoryDirection direction);
    static PlayerHistoryDirection Parse(std::string_view value);
};

/// Everything a record is made from; what is not given takes the record's default.
struct PlayerHistoryFields {
    PlayerHistoryCategory category = PlayerHistoryCategory::Other;
    PlayerHistoryType type = PlayerHistoryType::Other;
    std::string entityType;
    std::string entityId;
    std::string currency;
    std::optional<std::int32_t> amount;
    PlayerHistoryDirection direction = PlayerHistoryDirection::None;
    std::optional<std::int32_t> balanceBefore;
    std::optional<std::int32_t> balanceAfter;
    std::string source;
    std::string reason;
    std::string metaJson;
    // Given only when a record is read back from storage.
    std::optional<std::string> eventId;
    std::optional<std::int64_t> timestampUnix;
    std::optional<std::int32_t> schemaVersion;
};

class PlayerHistoryRecord {
public:
    static constexpr std::int32_t CurrentSchemaVersion = 1;
    /// The longest event id kept; a longer given id is cut.
    static constexpr std::size_t MaxEventIdLength = 36;

    /// A new event id (32 lower-case hex digits) and the current UTC time when not given;
    /// "{}" for an empty meta.
    explicit PlayerHistoryRecord(PlayerHistoryFields fields);

    // Read-only: a record never changes once made.
    const std::string& EventId() const { return fields_.eventId.value(); }
    std::int32_t SchemaVersion() const { return fields_.schemaVersion.value(); }
    PlayerHistoryCategory Category() const { return fields_.category; }
    PlayerHistoryType Type() const { return fields_.type; }
    /// Unix seconds, UTC.
    std::int64_t TimestampUnix() const { return fields_.timestampUnix.value(); }
    const std::string& EntityType() const { return fields_.entityType; }
    const std::string& EntityId() const { return fields_.entityId; }
    const std::string& Currency() const { return fields_.currency; }
    /// Always positive when present.
    std::optional<std::int32_t> Amount() const { return fields_.amount; }
    PlayerHistoryDirection Direction() const { return fields_.direction; }
    std::optional<std::int32_t> BalanceBefore() const { return fields_.balanceBefore; }
    std::optional<std::int32_t> BalanceAfter() const { return fields_.balanceAfter; }
    const std::string& Source() const { return fields_.source; }
    const std::string& Reason() const { return fields_.reason; }
    const std::string& MetaJson() const { return fields_.metaJson; }

    /// The record's JSON object, keys in their wire order; the meta embedded as JSON when it
    /// is an object or array, else as {"value": text}.
    nlohmann::ordered_json ToJson() const;
    /// A stored element read back; none when its category or type is unknown. Throws on an
    /// element that is not an object or holds a value of the wrong type.
    static std::optional<PlayerHistoryRecord> FromJson(const nlohmann::ordered_json& element);

private:
    /// Every optional identity field filled in by the constructor.
    PlayerHistoryFields fields_;
};

/// The compact JSON array of the first `limit` records.
std::string ToJsonArray(const std::vector<PlayerHistoryRecord>& records, std::size_t limit);

}  // namespace PlayerHistory::Domain
