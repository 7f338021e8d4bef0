// The timed events' manager. Declared only with what the root object's event entry reads; built
// with the events work.
#pragma once

#include <string>

#include "engine/core/Component.h"

/// The fetched information of the event being entered.
struct EventInfo {
    std::string status;
    /// The event level's scene.
    std::string scene_name;
    /// The driver of the event car.
    int driver_id = 0;
};

class EventManagar : public engine::Component {
public:
    static inline engine::Ref<EventManagar> Instance;

    EventInfo currentEventsInfo;
};
