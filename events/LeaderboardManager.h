// The timed event's leaderboard. Declared only with what the name-and-plate popup calls; built
// with the events work.
#pragma once

#include "engine/core/Component.h"

class LeaderboardManager : public engine::Component {
public:
    static inline engine::Ref<LeaderboardManager> Instance;

    /// Shows the local player's row with the account's name and plate again.
    virtual void RefreshLocalUserIdentity() {}
};
