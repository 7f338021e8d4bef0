// The platform service registry: one slot per service, filled with the desktop one on first use.
#include "engine/platform/Services.h"

#include <utility>

namespace engine::platform {
namespace {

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

Slot<LinkOpener, DesktopLinkOpener> links;
Slot<TimeZoneInfo, DesktopTimeZone> timeZone;
Slot<Clipboard, DesktopClipboard> clipboard;
Slot<NetworkReachability, DesktopNetworkReachability> reachability;

}  // namespace

LinkOpener& Services::Links() { return links.Get(); }
TimeZoneInfo& Services::TimeZone() { return timeZone.Get(); }
Clipboard& Services::Clipboard() { return clipboard.Get(); }
NetworkReachability& Services::Reachability() { return reachability.Get(); }

void Services::SetLinks(std::unique_ptr<LinkOpener> service) { links.Set(std::move(service)); }
void Services::SetTimeZone(std::unique_ptr<TimeZoneInfo> service) {
    timeZone.Set(std::move(service));
}
void Services::SetClipboard(std::unique_ptr<platform::Clipboard> service) {
    clipboard.Set(std::move(service));
}
void Services::SetReachability(std::unique_ptr<NetworkReachability> service) {
    reachability.Set(std::move(service));
}

void Services::ResetToDefaults() {
    links.Set(nullptr);
    timeZone.Set(nullptr);
    clipboard.Set(nullptr);
    reachability.Set(nullptr);
}

}  // namespace engine::platform
