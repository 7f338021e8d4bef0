// The run queue of timed events. Declared only with what the data sync calls; built with the
// events work.
#pragma once

#include "engine/core/Component.h"

class EventSessionManager : public engine::Component {
public:
    static inline engine::Ref<EventSessionManager> Instance;

    /// Starts sending the queued finished runs (their own requests).
    virtual void TrySendCachedRuns() {}
};
