// The timed-event manager. Declared only with what the root object's event entry reads, the
// menu shell, the level menu and the home screen's event card call and the event tutorial asks;
// built with the events work.
#pragma once

#include <cstdint>
#include <optional>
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

/// The event the home screen's card shows.
struct VisibleEventData {
    std::string title;
    std::int64_t start_at = 0;  ///< Unix seconds
    std::int64_t end_at = 0;    ///< Unix seconds
    int needed_switch = 0;
    std::string road_image_asset_id;
    std::string charachter_id_on_card;
    std::string charachter_dialog_on_card;
    std::string status;
};

class EventManagar : public engine::Component {
public:
    /// The manager of the loaded main menu; absent until the events work builds it.
    static inline engine::Ref<EventManagar> Instance;

    EventInfo currentEventsInfo;
    /// The event the home card shows; none when there is no event to show.
    std::optional<VisibleEventData> VisibleEvents;
    /// The renderer's texture of the event car; 0 for none.
    std::uint64_t eventCarTexture = 0;

    /// The status of a status text for this player (too few switches: NeededSwitch).
    virtual EventStatus GetCurrentStatus(std::string_view /*status*/) { return EventStatus::Disable; }
    /// Refreshes the home screen's event tab.
    virtual void RefreshEventTab() {}

    /// Fetches the event's information, then opens the event screen and its leaderboard.
    virtual void OnEnterTheEventClicked() {}
};
