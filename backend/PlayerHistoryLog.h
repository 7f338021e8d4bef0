// The player-history log. Declared only with what the wallet and the garage record and the
// applied configuration flushes; built with the player-history work.
#pragma once

#include <optional>
#include <string_view>

#include "engine/core/Component.h"

class PlayerHistoryLog : public engine::Component {
public:
    static inline engine::Ref<PlayerHistoryLog> Instance;

    /// Queues one record of a currency grant (isSink false) or spend; amounts <= 0 are ignored.
    virtual void CurrencyChange(std::string_view /*currency*/, int /*amount*/, bool /*isSink*/,
                                int /*balanceBefore*/, int /*balanceAfter*/,
                                std::string_view /*source*/, std::string_view /*reason*/,
                                std::string_view /*entityType*/, std::string_view /*entityId*/,
                                std::string_view /*metaJson*/) {}
    /// A CurrencyChange of the difference; nothing when the balances are equal.
    virtual void BalanceDelta(std::string_view /*currency*/, int /*balanceBefore*/,
                              int /*balanceAfter*/, std::string_view /*source*/,
                              std::string_view /*reason*/) {}
    /// A car bought or its lock broken; the reason defaults to "car_" + id when absent.
    virtual void CarBought(int /*carId*/, std::string_view /*currency*/, int /*amount*/,
                           int /*balanceBefore*/, int /*balanceAfter*/, std::string_view /*source*/,
                           std::optional<std::string_view> /*reason*/ = std::nullopt) {}
    /// An upgrade to `level` (counted from 0); the reason defaults to type + "_L" + level.
    virtual void CarUpgraded(int /*carId*/, std::string_view /*upgradeType*/, int /*level*/,
                             std::string_view /*currency*/, int /*amount*/, int /*balanceBefore*/,
                             int /*balanceAfter*/, std::string_view /*source*/,
                             std::optional<std::string_view> /*reason*/ = std::nullopt) {}
    /// Uploads the queued records now.
    virtual void Flush() {}
};
