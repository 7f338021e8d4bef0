// The platform service registry: one slot per service, filled with the desktop one on first use.
#include "engine/platform/Services.h"

#include <utility>

namespace engine::platform {
namespace {

// A slot owns at most one service and is empty until a getter asks for it, when it builds the
// desktop implementation. The static getters and setters of Services forward to one slot each, so
// a replacement set before first use means the desktop one is never built. Setting a slot destroys
// its previous service, which leaves references handed out earlier dangling; callers should fetch
// the service again after a change.
template <typename Service, typename Desktop>
class Slot {
public:
    Service& Get() {
        if (!current_) current_ = std::make_unique<Desktop>();
        return *current_;
    }
    void Set(std::unique_ptr<Service> service) { current_ = std::move(service); }

private:
    std::unique_ptr<Service> current_;
};

// All slots start out empty, so no service is constructed during static initialization.
Slot<LinkOpener, DesktopLinkOpener> links;
Slot<TimeZoneInfo, DesktopTimeZone> timeZone;
Slot<Clipboard, DesktopClipboard> clipboard;
Slot<GameAnalyticsService, DesktopGameAnalytics> gameAnalytics;
Slot<MetricsService, DesktopMetrics> metrics;
Slot<DeviceClock, DesktopDeviceClock> deviceClock;
Slot<NotificationService, DesktopNotifications> notifications;
Slot<NetworkReachability, DesktopNetworkReachability> reachability;
// Get passes no constructor arguments, so this default has an empty built version; an app that
// wants its own version reported installs its own instance through SetDevice.
Slot<DeviceInfo, DesktopDeviceInfo> device;
Slot<ShareSheet, DesktopShareSheet> shareSheet;

}  // namespace

LinkOpener& Services::Links() { return links.Get(); }
TimeZoneInfo& Services::TimeZone() { return timeZone.Get(); }
Clipboard& Services::Clipboard() { return clipboard.Get(); }
GameAnalyticsService& Services::GameAnalytics() { return gameAnalytics.Get(); }
MetricsService& Services::Metrics() { return metrics.Get(); }
DeviceClock& Services::DeviceClock() { return deviceClock.Get(); }
NotificationService& Services::Notifications() { return notifications.Get(); }
NetworkReachability& Services::Reachability() { return reachability.Get(); }
DeviceInfo& Services::Device() { return device.Get(); }
ShareSheet& Services::ShareSheet() { return shareSheet.Get(); }

void Services::SetLinks(std::unique_ptr<LinkOpener> service) { links.Set(std::move(service)); }
void Services::SetTimeZone(std::unique_ptr<TimeZoneInfo> service) {
    timeZone.Set(std::move(service));
}
// Inside the parameter list the plain name Clipboard would find the member function of Services,
// so the type needs its namespace.
void Services::SetClipboard(std::unique_ptr<platform::Clipboard> service) {
    clipboard.Set(std::move(service));
}
void Services::SetDeviceClock(std::unique_ptr<platform::DeviceClock> service) {
    deviceClock.Set(std::move(service));
}
void Services::SetNotifications(std::unique_ptr<NotificationService> service) {
    notifications.Set(std::move(service));
}

void Services::SetGameAnalytics(std::unique_ptr<GameAnalyticsService> service) {
    gameAnalytics.Set(std::move(service));
}
void Services::SetMetrics(std::unique_ptr<MetricsService> service) { metrics.Set(std::move(service)); }
void Services::SetReachability(std::unique_ptr<NetworkReachability> service) {
    reachability.Set(std::move(service));
}
void Services::SetDevice(std::unique_ptr<DeviceInfo> service) { device.Set(std::move(service)); }
void Services::SetShareSheet(std::unique_ptr<platform::ShareSheet> service) {
    shareSheet.Set(std::move(service));
}

// The next getter call builds a new desktop service, so state held in the old one, such as the
// notification schedule or the cached device id, starts over.
void Services::ResetToDefaults() {
    links.Set(nullptr);
    timeZone.Set(nullptr);
    clipboard.Set(nullptr);
    gameAnalytics.Set(nullptr);
    metrics.Set(nullptr);
    deviceClock.Set(nullptr);
    notifications.Set(nullptr);
    reachability.Set(nullptr);
    device.Set(nullptr);
    shareSheet.Set(nullptr);
}

}  // namespace engine::platform
