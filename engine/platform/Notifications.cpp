// The desktop notification service: the schedule in memory, one log line per post and cancel.
#include "engine/platform/Notifications.h"

#include <cstdio>
#include <ctime>
#include <string>

#include "engine/core/Log.h"

namespace engine::platform {
namespace {

std::string LocalTimeText(std::chrono::local_seconds time) {
    const std::time_t seconds = static_cast<std::time_t>(time.time_since_epoch().count());
    std::tm fields{};
    ::gmtime_r(&seconds, &fields);  // the count already is local time
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &fields);
    return text;
}

}  // namespace

// Title, time and channel are enough to follow the schedule; notification texts hold nothing
// secret, but the body is left out to keep the line short.
void DesktopNotifications::Schedule(const Notification& notification) {
    scheduled_.push_back(notification);
    Log::Info("Notification scheduled for " + LocalTimeText(notification.fireTime) +
              " (local) on " + notification.channelId + ": " + notification.title);
}

void DesktopNotifications::CancelAll() {
    Log::Info("Notifications cancelled: " + std::to_string(scheduled_.size()));
    scheduled_.clear();
}

}  // namespace engine::platform
