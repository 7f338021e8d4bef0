// The desktop device clocks and the manual double's readings.
#include "engine/platform/DeviceClock.h"

#include <cmath>
#include <ctime>

namespace engine::platform {
namespace {

// The zone's offset at this instant, daylight saving included, as local clocks show it.
std::chrono::seconds LocalOffsetAt(std::time_t instant) {
    std::tm local{};
    ::localtime_r(&instant, &local);
    return std::chrono::seconds(local.tm_gmtoff);
}

}  // namespace

std::int64_t DesktopDeviceClock::UtcNowSeconds() const {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

double DesktopDeviceClock::MonotonicSeconds() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

std::chrono::local_seconds DesktopDeviceClock::LocalNow() const {
    ::tzset();
    const std::time_t now = static_cast<std::time_t>(UtcNowSeconds());
    return std::chrono::local_seconds(std::chrono::seconds(now) + LocalOffsetAt(now));
}

std::int64_t ManualDeviceClock::UtcNowSeconds() const {
    return static_cast<std::int64_t>(std::floor(utc_));
}

std::chrono::local_seconds ManualDeviceClock::LocalNow() const {
    return std::chrono::local_seconds(std::chrono::seconds(UtcNowSeconds()) + localOffset_);
}

}  // namespace engine::platform
