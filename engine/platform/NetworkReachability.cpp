// The desktop reachability: the settings' offline switch.
#include "engine/platform/NetworkReachability.h"

#include "engine/core/Settings.h"

namespace engine::platform {

bool DesktopNetworkReachability::IsReachable() const {
    return !Settings::Current().GetBool("net.offline", false);
}

}  // namespace engine::platform
