// Posting the reminders on leave, cancelling them on return, and the channel they use.
#include "core/NotificationManager.h"

#include <chrono>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/platform/Services.h"

namespace {

using engine::platform::Notification;

// Prepares local reminders and hands them to the platform when the app is paused, then cancels
// them when it resumes or starts. Start registers the channel that every notification built here
// names. SetWOFNotification only stores a reminder with a fixed fire time, which each later pause
// posts while that time is still ahead. Come-back reminders are built afresh on each pause,
// counted from that moment.
constexpr const char* kChannelId = "default_channel";
constexpr int kLowImportance = 2;
// Longer waits than this are not a wheel reset time but a broken value (and would overflow).
constexpr float kLongestWOFMinutes = 60.0f * 24 * 365;

engine::platform::NotificationService& Notifications() {
    return engine::platform::Services::Notifications();
}

std::chrono::local_seconds LocalNow() {
    return engine::platform::Services::DeviceClock().LocalNow();
}

Notification MakeNotification(const std::string& title, const std::string& body,
                              std::chrono::local_seconds fireTime) {
    return Notification{.title = title,
                        .body = body,
                        .largeIcon = "icon_1",
                        .smallIcon = "icon_0",
                        .color = {0.145f, 0.341f, 0.788f, 1.0f},
                        .fireTime = fireTime,
                        .channelId = kChannelId};
}

}  // namespace

void NotificationManager::Awake() { instance = this; }

void NotificationManager::Start() {
    if (!Notifications().HasPermission()) Notifications().RequestPermission();
    Notifications().RegisterChannel({.id = kChannelId,
                                     .name = "Default Channel",
                                     .description = "Generic notifications",
                                     .importance = kLowImportance});
    // A fresh launch is a return too, so reminders left from the previous session are cancelled
    // here as well.
    Notifications().CancelAll();
}

void NotificationManager::OnApplicationPause(bool paused) {
    if (!paused) {
        Notifications().CancelAll();
        return;
    }
    PostBackToGameNotifications();
    PostWOFNotificationWhileAhead();
}

void NotificationManager::SetWOFNotification(float minutes) {
    // Written as a negated comparison so that NaN, which fails every comparison, is rejected too.
    // A negative wait within the range passes, but its fire time is already past, so it is not
    // posted.
    if (!(std::abs(minutes) <= kLongestWOFMinutes)) {
        engine::Log::Error("NotificationManager: wheel reminder time out of range: " +
                           std::to_string(minutes) + " minutes");
        return;
    }
    // Rounds to whole seconds, the precision of the fire time: 1.5 minutes becomes 90 seconds.
    const auto wait = std::chrono::round<std::chrono::seconds>(
        std::chrono::duration<double, std::ratio<60>>(minutes));
    _wofNotifications = MakeNotification("گردونه شانس آماده است!", "یبار دیگه شانست رو امتحان کن",
                                         LocalNow() + wait);
    _isSetNotificationWOF = true;
}

void NotificationManager::PostBackToGameNotifications() {
    // One reading serves all reminders, so their spacing is exactly the difference of their
    // fireTime values.
    const auto now = LocalNow();
    for (const CustomeNotificationMobile& reminder : BackToGamenotifications) {
        // An empty list must be skipped, as size() - 1 below would wrap around to a huge index.
        if (reminder.dilogNotifs.empty()) continue;
        std::uniform_int_distribution<std::size_t> pick(0, reminder.dilogNotifs.size() - 1);
        const DilogNotif& text = reminder.dilogNotifs[pick(random_)];
        // fireTime counts minutes, so 1440 fires one day after leaving.
        Notifications().Schedule(
            MakeNotification(text.title, text.desc, now + std::chrono::minutes(reminder.fireTime)));
    }
}

// A reminder whose time has passed would show at once on every leave, long after the wheel
// was ready, so only one still ahead is posted.
void NotificationManager::PostWOFNotificationWhileAhead() {
    if (_isSetNotificationWOF && _wofNotifications.fireTime > LocalNow())
        Notifications().Schedule(_wofNotifications);
}
