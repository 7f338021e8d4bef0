// Local notifications of the device: what one notification and one channel hold, the service
// interface, the desktop service (keeps the schedule, never shows anything) and a recording double.
#pragma once

#include <chrono>
#include <string>
#include <vector>

namespace engine::platform {

/// A colour with red, green, blue and alpha in 0..1.
struct NotificationColor {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 1.0f;

    friend bool operator==(const NotificationColor&, const NotificationColor&) = default;
};

struct NotificationChannel {
    std::string id;
    std::string name;
    std::string description;
    /// The platform's importance scale: 2 is low (no sound), 3 the default, 4 high.
    int importance = 3;

    friend bool operator==(const NotificationChannel&, const NotificationChannel&) = default;
};

struct Notification {
    std::string title;
    std::string body;
    /// Names of the icon resources.
    std::string largeIcon;
    std::string smallIcon;
    NotificationColor color;
    /// When it shows, in the device's local time.
    std::chrono::local_seconds fireTime{};
    std::string channelId;

    friend bool operator==(const Notification&, const Notification&) = default;
};

class NotificationService {
public:
    virtual ~NotificationService() = default;
    /// True when the player allows this application to post notifications.
    virtual bool HasPermission() const = 0;
    /// Asks the player for that permission; the answer comes later, if at all.
    virtual void RequestPermission() = 0;
    /// Creates the channel or updates the one with its id.
    virtual void RegisterChannel(const NotificationChannel& channel) = 0;
    /// Schedules the notification for its fire time (at once when that has passed).
    virtual void Schedule(const Notification& notification) = 0;
    /// Removes every notification: scheduled ones and those already shown.
    virtual void CancelAll() = 0;
};

/// The desktop has no notification shade: the schedule is kept and logged, nothing ever shows,
/// and permission is always granted.
class DesktopNotifications final : public NotificationService {
public:
    bool HasPermission() const override { return true; }
    void RequestPermission() override {}
    void RegisterChannel(const NotificationChannel& /*channel*/) override {}
    void Schedule(const Notification& notification) override;
    void CancelAll() override;

    /// The notifications scheduled since the last CancelAll, in posting order.
    const std::vector<Notification>& Scheduled() const { return scheduled_; }

private:
    std::vector<Notification> scheduled_;
};

/// Records every call, for tests.
class RecordingNotifications final : public NotificationService {
public:
    /// granted: the permission state; a request never changes it.
    explicit RecordingNotifications(bool granted = true) : granted_(granted) {}

    bool HasPermission() const override { return granted_; }
    void RequestPermission() override { ++permissionRequests_; }
    void RegisterChannel(const NotificationChannel& channel) override {
        channels_.push_back(channel);
    }
    void Schedule(const Notification& notification) override { scheduled_.push_back(notification); }
    void CancelAll() override {
        scheduled_.clear();
        ++cancelAlls_;
    }

    int PermissionRequests() const { return permissionRequests_; }
    const std::vector<NotificationChannel>& Channels() const { return channels_; }
    /// The notifications scheduled since the last CancelAll, in posting order.
    const std::vector<Notification>& Scheduled() const { return scheduled_; }
    int CancelAlls() const { return cancelAlls_; }

private:
    bool granted_;
    int permissionRequests_ = 0;
    std::vector<NotificationChannel> channels_;
    std::vector<Notification> scheduled_;
    int cancelAlls_ = 0;
};

}  // namespace engine::platform
