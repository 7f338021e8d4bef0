// The player's event tickets. Declared only with what the event tutorial reads; built with the
// events work.
#pragma once

#include "engine/core/Component.h"
#include "events/EventTicket.h"

class EventTicketManager : public engine::Component {
public:
    /// The manager of the loaded main menu; absent until the events work builds it.
    static inline engine::Ref<EventTicketManager> Instance;

    /// The ticket the player can use: a single one first, then an unlimited one, else none.
    virtual EventTicket GetAvailableTicketType() { return EventTicket::None; }
};
