// The ad facade, the only way the rest of the game reaches advertising. Only what other
// subsystems already call is declared so far; the facade itself is built with the ads work.
#pragma once

#include "engine/core/Component.h"

class KelAdsManager : public engine::Component {
public:
    static inline engine::Ref<KelAdsManager> Instance;

    bool canLog = false;

    /// True when the facade exists and its logging is on: native-ad lines reach the in-game log.
    static bool NvLogsEnabled() { return Instance && Instance->canLog; }
};
