// The player-history log. Declared only with what the wallet records and the applied
// configuration flushes; built with the player-history work.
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
    /// Queues one record of content the player unlocked (a driver bought for gems); the
    /// balances are passed through as given.
    virtual void ContentUnlocked(std::string_view /*entityType*/, std::string_view /*entityId*/,
                                 std::string_view /*source*/, std::string_view /*reason*/,
                                 std::string_view /*metaJson*/, std::string_view /*currency*/,
                                 int /*amount*/, std::optional<int> /*balanceBefore*/,
                                 std::optional<int> /*balanceAfter*/) {}
    /// Uploads the queued records now.
    virtual void Flush() {}
};
