// The registry of platform services: the desktop implementations by default, replaceable by the
// app and by tests.
#pragma once

#include <memory>

#include "engine/platform/Analytics.h"
#include "engine/platform/Clipboard.h"
#include "engine/platform/DeviceClock.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/platform/LinkOpener.h"
#include "engine/platform/Notifications.h"
#include "engine/platform/NetworkReachability.h"
#include "engine/platform/ShareSheet.h"
#include "engine/platform/TimeZone.h"

namespace engine::platform {

/// Each service is created on first use. Main thread only.
class Services {
public:
    Services() = delete;

    /// The current link opener.
    static LinkOpener& Links();
    /// The current device time zone.
    static TimeZoneInfo& TimeZone();
    /// The current clipboard.
    static platform::Clipboard& Clipboard();
    /// The game-analytics and metrics services.
    static GameAnalyticsService& GameAnalytics();
    static MetricsService& Metrics();
    /// The current device clocks.
    static platform::DeviceClock& DeviceClock();
    /// The current local notification service.
    static NotificationService& Notifications();
    /// The current network reachability.
    static NetworkReachability& Reachability();
    /// The current device facts (id, model, application version).
    static DeviceInfo& Device();
    /// The current share sheet.
    static platform::ShareSheet& ShareSheet();

    /// Replaces a service; nullptr brings back the desktop one.
    static void SetLinks(std::unique_ptr<LinkOpener> links);
    static void SetTimeZone(std::unique_ptr<TimeZoneInfo> timeZone);
    static void SetClipboard(std::unique_ptr<platform::Clipboard> clipboard);
    static void SetGameAnalytics(std::unique_ptr<GameAnalyticsService> service);
    static void SetMetrics(std::unique_ptr<MetricsService> service);
    static void SetDeviceClock(std::unique_ptr<platform::DeviceClock> deviceClock);
    static void SetNotifications(std::unique_ptr<NotificationService> notifications);
    static void SetReachability(std::unique_ptr<NetworkReachability> reachability);
    static void SetDevice(std::unique_ptr<DeviceInfo> device);
    static void SetShareSheet(std::unique_ptr<platform::ShareSheet> shareSheet);

    /// Drops every replacement and every created service (test teardown).
    static void ResetToDefaults();
};

}  // namespace engine::platform
