// The timed-event manager. Declared only with what the menu shell calls; built with the events
// work.
#pragma once

#include "engine/core/Component.h"

class EventManagar : public engine::Component {
public:
    /// The manager of the loaded main menu; absent until the events work builds it.
    static inline engine::Ref<EventManagar> Instance;

    /// Fetches the event's information, then opens the event screen and its leaderboard.
    virtual void OnEnterTheEventClicked() {}
};
