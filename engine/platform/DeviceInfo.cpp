// The desktop device facts: the id file in the data folder, uname and the version setting.
#include "engine/platform/DeviceInfo.h"

#include <cstdlib>

#include <sys/utsname.h>

#include <algorithm>
#include <cctype>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/crypto/Aes.h"
#include "engine/storage/DataFolder.h"

namespace engine::platform {
namespace {

// UniqueId loads or creates the installation id once and then answers from the copy held in the
// object, while model, system, region and version are worked out afresh on every call. A failed
// uname or an unset locale ends in a fallback text or an empty string, not an error.
constexpr const char* kIdFileName = "device_id";
constexpr std::size_t kIdBytes = 16;

// Two digits per byte, so exactly 32 characters: a trailing newline would make 33 and the id would
// be replaced.
bool IsWellFormedId(const std::string& id) {
    return id.size() == kIdBytes * 2 &&
           std::all_of(id.begin(), id.end(), [](unsigned char c) { return std::isxdigit(c); });
}

}  // namespace

std::string DesktopDeviceInfo::UniqueId() {
    if (uniqueId_) return *uniqueId_;
    const std::filesystem::path file = Engine::Current().dataFolder() / kIdFileName;
    // No value becomes an empty string, which fails the length check and so takes the same path as
    // damaged content.
    std::string id = ReadFile(file).value_or("");
    if (!IsWellFormedId(id)) {
        id = crypto::RandomHex(kIdBytes);
        try {
            WriteFileAtomic(file, id);
        } catch (const StorageError& e) {
            // The id still serves this run; the next start makes a new one.
            Log::Warning(std::string("DeviceInfo: cannot keep the device id: ") + e.what());
        }
    }
    // Cached even when the write failed, so later calls on this object return the same id.
    uniqueId_ = id;
    return id;
}

std::string DesktopDeviceInfo::Model() {
    utsname name{};
    if (::uname(&name) != 0) return "Linux";
    return std::string(name.sysname) + " " + name.machine;
}

std::string DesktopDeviceInfo::OperatingSystem() {
    utsname name{};
    if (::uname(&name) != 0) return {};
    return std::string(name.sysname) + " " + name.release;
}

std::string DesktopDeviceInfo::RegionName() {
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (!value || !*value) continue;
        const std::string locale(value);
        const auto underscore = locale.find('_');
        // The first non-empty variable decides: "C" there gives an empty region, even if a later
        // one names a territory.
        if (underscore == std::string::npos) return {};
        // In "fa_IR.UTF-8" the underscore is at 2 and the dot at 5, so 5 - 2 - 1 = 2 characters
        // are taken. Without a suffix the count is huge and substr stops at the end.
        return locale.substr(underscore + 1, locale.find_first_of(".@", underscore) - underscore - 1);
    }
    return {};
}

std::string DesktopDeviceInfo::AppVersion() {
    return Settings::Current().GetString("app.version", builtVersion_);
}

}  // namespace engine::platform
