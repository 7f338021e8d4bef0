// Classifying what the game records into player-history records.
#include "backend/PlayerHistoryLog.h"

#include <algorithm>
#include <cstdlib>
#include <exception>
#include <nlohmann/json.hpp>
#include <string>

#include "backend/PlayerHistoryReporter.h"

using namespace PlayerHistory::Domain;
using PlayerHistory::Infrastructure::PlayerHistoryReporter;

namespace {

// Turns purchases, unlocks, upgrades and currency movements into PlayerHistoryRecord objects and
// hands them to PlayerHistoryReporter. The recording methods fill a PlayerHistoryFields and pass
// the finished record to Report; BalanceDelta gets there by way of CurrencyChange. For currency
// movements the type follows from currency and direction, while the category is read from the
// wording of the source. The work runs inside Guarded, so a standard exception costs one record
// and does not reach the game code. Text is compared after lowercasing ASCII letters only.
std::string Lower(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) {
        return static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
    });
    return lower;
}

// Ignores ASCII case on both sides, so "DAILYREWARD" contains "Reward".
bool Contains(std::string_view source, std::string_view part) {
    return Lower(source).find(Lower(part)) != std::string::npos;
}

// Compares whole names, unlike Contains: "roadx2" equals "RoadX2", but "Roadside" does not equal
// "Road".
bool EqualsAny(std::string_view source, std::initializer_list<std::string_view> names) {
    const std::string lower = Lower(source);
    return std::any_of(names.begin(), names.end(),
                       [&](std::string_view name) { return Lower(name) == lower; });
}

// The list is needed for sources such as "AdOffer", "EndGame" and "Road", which do not hold the
// word "reward"; the substring test then takes in further names, such as "DailyReward".
bool IsRewardSource(std::string_view source) {
    return !source.empty() &&
           (EqualsAny(source, {"EventReward", "OthersReward", "AdOffer", "EndGame", "EndGameX2",
                               "Road", "RoadX2"}) ||
            Contains(source, "Reward"));
}

// "Shop" must be the whole source, while "Purchase" may stand anywhere in it: "GemPurchase"
// matches, "ShopOffer" does not.
bool IsPurchaseSource(std::string_view source) {
    return !source.empty() && (EqualsAny(source, {"Shop"}) || Contains(source, "Purchase"));
}

bool IsAdminSource(std::string_view source) {
    return !source.empty() && (Contains(source, "Admin") || Contains(source, "Grant"));
}

// The order of the tests decides when a source fits several groups. A grant from "AdminReward" is
// Reward, because that test comes first, while a spend with the same source is Admin. Spends are
// never Reward or Purchase: a spend in "Shop" is Economy.
PlayerHistoryCategory CategoryOf(bool isSink, std::string_view source) {
    if (isSink) return IsAdminSource(source) ? PlayerHistoryCategory::Admin
                                             : PlayerHistoryCategory::Economy;
    if (IsRewardSource(source)) return PlayerHistoryCategory::Reward;
    if (IsPurchaseSource(source)) return PlayerHistoryCategory::Purchase;
    if (IsAdminSource(source)) return PlayerHistoryCategory::Admin;
    return PlayerHistoryCategory::Economy;
}

// Expects the output of NormalizeCurrency: "gems" is known here, "Gem" is not. An unknown currency
// gives no type, and CurrencyChange then records nothing.
std::optional<PlayerHistoryType> CurrencyType(const std::string& currency, bool isSink) {
    if (currency == "gems") return isSink ? PlayerHistoryType::GemSink : PlayerHistoryType::GemSource;
    if (currency == "coins")
        return isSink ? PlayerHistoryType::CoinSink : PlayerHistoryType::CoinSource;
    if (currency == "money")
        return isSink ? PlayerHistoryType::MoneySink : PlayerHistoryType::MoneySource;
    return std::nullopt;
}

/// The amount and direction of a purchase-like record: a spend when anything was paid.
void PutSpend(PlayerHistoryFields& fields, int amount) {
    // For something free, amount and direction stay unset, so the record does not claim a spend of
    // 0.
    if (amount <= 0) return;
    fields.amount = amount;
    fields.direction = PlayerHistoryDirection::Sink;
}

/// A record about one car: what it cost, if anything, and the balances around it.
PlayerHistoryFields CarFields(PlayerHistoryCategory category, PlayerHistoryType type, int carId,
                              std::string_view currency, int amount, int balanceBefore,
                              int balanceAfter, std::string_view source) {
    PlayerHistoryFields fields;
    fields.category = category;
    fields.type = type;
    fields.entityType = "car";
    fields.entityId = std::to_string(carId);
    // An unknown currency is kept in lower case here; only CurrencyChange drops a record for it.
    fields.currency = PlayerHistoryLog::NormalizeCurrency(currency);
    PutSpend(fields, amount);
    // Set even when nothing was paid, so a free car still shows the balance at that moment.
    fields.balanceBefore = balanceBefore;
    fields.balanceAfter = balanceAfter;
    fields.source = source;
    return fields;
}

/// Runs one entry's work; a failure is dropped, since recording never interrupts the caller.
template <typename Work>
void Guarded(Work&& work) {
    // Catches std::exception and what derives from it; anything else thrown by the work still
    // reaches the caller.
    try {
        work();
    } catch (const std::exception&) {
    }
}

}  // namespace

void PlayerHistoryLog::Awake() {
    // The first instance keeps the reference. A later one is not destroyed, it just does not
    // become Instance.
    if (!Instance) Instance = this;
}

void PlayerHistoryLog::OnDestroy() {
    // Only the registered instance may clear the reference; another one going away leaves it set.
    if (Instance.Get() == this) Instance.Reset();
}

// Brings singular and plural to one spelling: "Gem" and "GEMS" both give "gems". Any other name is
// only lowercased, so "Money" gives "money", the form CurrencyType looks for.
std::string PlayerHistoryLog::NormalizeCurrency(std::string_view currency) {
    const std::string lower = Lower(currency);
    if (lower == "gem" || lower == "gems") return "gems";
    if (lower == "coin" || lower == "coins") return "coins";
    return lower;
}

void PlayerHistoryLog::CurrencyChange(std::string_view currency, int amount, bool isSink,
                                      int balanceBefore, int balanceAfter,
                                      std::string_view source, std::string_view reason,
                                      std::string_view entityType, std::string_view entityId,
                                      std::string_view metaJson) {
    Guarded([&] {
        // The amount is a size without sign, and isSink alone carries the direction, so zero or a
        // negative number has no meaning here.
        if (amount <= 0) return;
        const std::string normalized = NormalizeCurrency(currency);
        // Must use the normalized name; the raw "Coin" would find no type and the record would be
        // lost.
        const auto type = CurrencyType(normalized, isSink);
        if (!type) return;
        PlayerHistoryFields fields;
        fields.category = CategoryOf(isSink, source);
        fields.type = *type;
        fields.currency = normalized;
        fields.amount = amount;
        fields.direction = isSink ? PlayerHistoryDirection::Sink : PlayerHistoryDirection::Source;
        fields.balanceBefore = balanceBefore;
        fields.balanceAfter = balanceAfter;
        fields.source = source;
        fields.reason = reason;
        fields.entityType = entityType;
        fields.entityId = entityId;
        fields.metaJson = metaJson;
        // The fields are moved into the record and must not be read afterwards. The record's
        // constructor fills in the event id, schema version and time left unset here.
        Report(PlayerHistoryRecord(std::move(fields)));
    });
}

void PlayerHistoryLog::BalanceDelta(std::string_view currency, int balanceBefore, int balanceAfter,
                                    std::string_view source, std::string_view reason) {
    if (balanceBefore == balanceAfter) return;
    // Widened before subtracting: going from -2000000000 to 2000000000 is a change of 4000000000,
    // which would overflow an int.
    const long long difference = static_cast<long long>(balanceAfter) - balanceBefore;
    // A change too large for the int amount is dropped; casting it would record a wrong number.
    if (std::llabs(difference) > std::numeric_limits<int>::max()) return;
    // The sign of the difference becomes isSink and its size the amount: 500 to 380 is -120,
    // recorded as a spend of 120.
    CurrencyChange(currency, static_cast<int>(std::llabs(difference)), difference < 0,
                   balanceBefore, balanceAfter, source, reason);
}

void PlayerHistoryLog::CarBought(int carId, std::string_view currency, int amount,
                                 int balanceBefore, int balanceAfter, std::string_view source,
                                 std::optional<std::string_view> reason) {
    Guarded([&] {
        PlayerHistoryFields fields =
            CarFields(PlayerHistoryCategory::Purchase, PlayerHistoryType::CarBuy, carId, currency,
                      amount, balanceBefore, balanceAfter, source);
        // Only an absent reason gets the default, such as "car_7" for car 7. A reason given as
        // empty text stays empty, and ToJson then leaves the key out.
        fields.reason = reason ? std::string(*reason) : "car_" + std::to_string(carId);
        Report(PlayerHistoryRecord(std::move(fields)));
    });
}

void PlayerHistoryLog::CarUpgraded(int carId, std::string_view upgradeType, int level,
                                   std::string_view currency, int amount, int balanceBefore,
                                   int balanceAfter, std::string_view source,
                                   std::optional<std::string_view> reason) {
    Guarded([&] {
        PlayerHistoryFields fields =
            CarFields(PlayerHistoryCategory::Progression, PlayerHistoryType::CarUpgrade, carId,
                      currency, amount, balanceBefore, balanceAfter, source);
        // Upgrade type "Engine" at level 2 gives "Engine_L2" when the caller supplies no reason.
        fields.reason = reason ? std::string(*reason)
                               : std::string(upgradeType) + "_L" + std::to_string(level);
        // A real encoder: the type is text from the caller, escaped whatever it holds.
        nlohmann::ordered_json meta;
        meta["upgrade_type"] = std::string(upgradeType);
        meta["level"] = level;
        // Stored as text such as {"upgrade_type":"Engine","level":2}; ToJson parses it again and
        // embeds it as an object, not as a quoted string.
        fields.metaJson = meta.dump();
        Report(PlayerHistoryRecord(std::move(fields)));
    });
}

// Unlike the car records, the balances are optional here. One that is absent stays absent, which
// keeps "not known" apart from a balance of 0.
void PlayerHistoryLog::ContentUnlocked(std::string_view entityType, std::string_view entityId,
                                       std::string_view source, std::string_view reason,
                                       std::string_view metaJson, std::string_view currency,
                                       int amount, std::optional<int> balanceBefore,
                                       std::optional<int> balanceAfter) {
    Guarded([&] {
        PlayerHistoryFields fields;
        fields.category = PlayerHistoryCategory::Unlock;
        fields.type = PlayerHistoryType::ContentUnlock;
        fields.entityType = entityType;
        fields.entityId = entityId;
        fields.currency = NormalizeCurrency(currency);
        PutSpend(fields, amount);
        fields.balanceBefore = balanceBefore;
        fields.balanceAfter = balanceAfter;
        fields.source = source;
        fields.reason = reason;
        fields.metaJson = metaJson;
        Report(PlayerHistoryRecord(std::move(fields)));
    });
}

void PlayerHistoryLog::TicketBuy(std::string_view eventId, std::string_view ticketType,
                                 int moneySpent, int balanceBefore, int balanceAfter,
                                 std::string_view source) {
    Guarded([&] {
        PlayerHistoryFields fields;
        fields.category = PlayerHistoryCategory::Purchase;
        fields.type = PlayerHistoryType::TicketBuy;
        fields.entityType = "event";
        fields.entityId = eventId;
        // Tickets are recorded in money whatever the source, written directly in normalized form.
        fields.currency = "money";
        PutSpend(fields, moneySpent);
        fields.balanceBefore = balanceBefore;
        fields.balanceAfter = balanceAfter;
        fields.source = source;
        // The entity is the event, so the ticket type is carried in the reason.
        fields.reason = ticketType;
        Report(PlayerHistoryRecord(std::move(fields)));
    });
}

// Guards itself even though the methods above already run inside Guarded, so a caller that builds
// its own record gets the same protection.
void PlayerHistoryLog::Report(const PlayerHistoryRecord& record) {
    Guarded([&] { PlayerHistoryReporter::Instance().Report(record); });
}

// A failure to reach the reporter or to start the upload is swallowed in the same way as a failed
// record.
void PlayerHistoryLog::Flush() {
    Guarded([] { PlayerHistoryReporter::Instance().Flush(); });
}
