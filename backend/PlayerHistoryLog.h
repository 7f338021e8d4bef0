// The player history's entry point: every currency grant or spend, car purchase and upgrade,
// unlock and ticket purchase becomes one record for the reporter. No entry ever fails towards
// its caller. The root object carries the component; tests put a recording one in its place.
#pragma once

#include <optional>
#include <string_view>

#include "backend/PlayerHistoryRecord.h"
#include "engine/core/Component.h"

class PlayerHistoryLog : public engine::Component {
public:
    static inline engine::Ref<PlayerHistoryLog> Instance;

    void Awake() override;
    void OnDestroy() override;

    /// One movement of coins, gems or money; amounts of 0 or less and unknown currencies
    /// record nothing.
    virtual void CurrencyChange(std::string_view currency, int amount, bool isSink,
                                int balanceBefore, int balanceAfter, std::string_view source,
                                std::string_view reason, std::string_view entityType = {},
                                std::string_view entityId = {}, std::string_view metaJson = {});
    /// A CurrencyChange of the difference, a spend when the balance fell; nothing when equal.
    virtual void BalanceDelta(std::string_view currency, int balanceBefore, int balanceAfter,
                              std::string_view source, std::string_view reason);
    /// A car bought or its lock broken; the reason defaults to "car_" + id when absent.
    virtual void CarBought(int carId, std::string_view currency, int amount, int balanceBefore,
                           int balanceAfter, std::string_view source,
                           std::optional<std::string_view> reason = std::nullopt);
    /// An upgrade to `level` (counted from 0); the reason defaults to type + "_L" + level.
    virtual void CarUpgraded(int carId, std::string_view upgradeType, int level,
                             std::string_view currency, int amount, int balanceBefore,
                             int balanceAfter, std::string_view source,
                             std::optional<std::string_view> reason = std::nullopt);
    /// A driver or other content unlocked, with what it cost when it cost anything.
    virtual void ContentUnlocked(std::string_view entityType, std::string_view entityId,
                                 std::string_view source, std::string_view reason,
                                 std::string_view metaJson, std::string_view currency, int amount,
                                 std::optional<int> balanceBefore, std::optional<int> balanceAfter);
    /// An event ticket bought with money; the ticket type is the reason.
    virtual void TicketBuy(std::string_view eventId, std::string_view ticketType, int moneySpent,
                           int balanceBefore, int balanceAfter, std::string_view source);
    /// Hands a finished record to the reporter.
    virtual void Report(const PlayerHistory::Domain::PlayerHistoryRecord& record);
    /// Asks the reporter for an upload now.
    virtual void Flush();

    /// "gem"/"gems" → "gems", "coin"/"coins" → "coins", otherwise lower-cased.
    static std::string NormalizeCurrency(std::string_view currency);
};
