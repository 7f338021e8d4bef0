// The device's time zone: the interface, the desktop zone from the C library and a fixed double.
#pragma once

#include <chrono>

namespace engine::platform {

class TimeZoneInfo {
public:
    virtual ~TimeZoneInfo() = default;
    /// The local zone's standard offset from UTC (east positive), daylight saving not counted.
    virtual std::chrono::seconds BaseUtcOffset() const = 0;
};

/// The zone the C library uses for local time (TZ or the system zone).
class DesktopTimeZone final : public TimeZoneInfo {
public:
    std::chrono::seconds BaseUtcOffset() const override;
};

/// A zone with a given standard offset, for tests.
class FixedTimeZone final : public TimeZoneInfo {
public:
    explicit FixedTimeZone(std::chrono::seconds baseUtcOffset) : offset_(baseUtcOffset) {}
    std::chrono::seconds BaseUtcOffset() const override { return offset_; }

private:
    std::chrono::seconds offset_;
};

}  // namespace engine::platform
