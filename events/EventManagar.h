// The timed-event manager. Declared only with what the root object's event entry reads, the
// menu shell calls and the event tutorial asks; built with the events work.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/Component.h"

/// The fetched information of the event being entered.
struct EventInfo {
    std::string status;
    /// The event level's scene.
    std::string scene_name;
    /// The driver of the event car.
    int driver_id = 0;
};

/// Where the visible event stands for the player.
enum class EventStatus { Active, Preview, Pending, Ended, Disable, NeededSwitch };

class EventManagar : public engine::Component {
public:
    /// The manager of the loaded main menu; absent until the events work builds it.
    static inline engine::Ref<EventManagar> Instance;

    EventInfo currentEventsInfo;

    /// The status of a status text for this player (too few switches: NeededSwitch).
    virtual EventStatus GetCurrentStatus(std::string_view /*status*/) { return EventStatus::Disable; }

    /// Fetches the event's information, then opens the event screen and its leaderboard.
    virtual void OnEnterTheEventClicked() {}
};
