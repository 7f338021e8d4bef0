// What the device says about itself: a stable per-installation id, its model and the running
// application's version. The desktop answer and a fixed double for tests.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine::platform {

/// The name of this engine layer, as support tools see it.
inline constexpr std::string_view kEngineName = "Jadde";

class DeviceInfo {
public:
    virtual ~DeviceInfo() = default;
    /// An id of this installation that survives a wipe of the preference store.
    virtual std::string UniqueId() = 0;
    /// The device model, e.g. "Linux x86_64".
    virtual std::string Model() = 0;
    /// The application version, e.g. "0.1.0".
    virtual std::string AppVersion() = 0;
    /// The engine's version; empty when unknown.
    virtual std::string EngineVersion() { return {}; }
    /// The operating system and its release, e.g. "Linux 6.1.0"; empty when unknown.
    virtual std::string OperatingSystem() { return {}; }
    /// The region the user chose, e.g. "IR"; empty when unknown.
    virtual std::string RegionName() { return {}; }
};

/// The id is 32 random hex digits kept in "device_id" in the running engine's data folder,
/// beside (not inside) the preference store, so wiping the saves keeps it. The model comes from
/// uname; the version from the `app.version` setting, else the one the app was built with.
class DesktopDeviceInfo final : public DeviceInfo {
public:
    explicit DesktopDeviceInfo(std::string builtVersion = {})
        : builtVersion_(std::move(builtVersion)) {}
    std::string UniqueId() override;
    std::string Model() override;
    std::string AppVersion() override;
    /// The version the engine was built with.
    std::string EngineVersion() override { return builtVersion_; }
    /// uname's system name and release.
    std::string OperatingSystem() override;
    /// The territory of the locale (LC_ALL, else LC_MESSAGES, else LANG): "fa_IR.UTF-8" → "IR".
    std::string RegionName() override;

private:
    std::string builtVersion_;
    std::optional<std::string> uniqueId_;
};

/// Answers what the test gave it.
class FixedDeviceInfo final : public DeviceInfo {
public:
    FixedDeviceInfo(std::string uniqueId, std::string model, std::string appVersion)
        : uniqueId_(std::move(uniqueId)),
          model_(std::move(model)),
          version_(std::move(appVersion)) {}
    std::string UniqueId() override { return uniqueId_; }
    std::string Model() override { return model_; }
    std::string AppVersion() override { return version_; }

private:
    std::string uniqueId_, model_, version_;
};

}  // namespace engine::platform
