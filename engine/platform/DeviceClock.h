// The device's clocks (UTC wall clock, monotonic clock, local time): the interface, the desktop
// clocks from the C++ library and a hand-driven double for tests.
#pragma once

#include <chrono>
#include <cstdint>

namespace engine::platform {

class DeviceClock {
public:
    virtual ~DeviceClock() = default;
    /// The device's UTC wall clock, Unix seconds; the player or a time sync may move it.
    virtual std::int64_t UtcNowSeconds() const = 0;
    /// Seconds since an arbitrary origin on a clock that only runs forward and ignores every
    /// change of the wall clock; only differences mean anything.
    virtual double MonotonicSeconds() const = 0;
    /// The device's local wall time now (the UTC clock in the device's current zone).
    virtual std::chrono::local_seconds LocalNow() const = 0;
};

/// The system clock, the steady clock and the C library's local zone.
class DesktopDeviceClock final : public DeviceClock {
public:
    std::int64_t UtcNowSeconds() const override;
    double MonotonicSeconds() const override;
    std::chrono::local_seconds LocalNow() const override;
};

/// A clock that moves only when told: Advance lets time pass, SetWallClock plays a wall-clock
/// change that leaves the monotonic clock alone.
class ManualDeviceClock final : public DeviceClock {
public:
    /// utcSeconds: the wall clock's first reading; localOffset: local time minus UTC.
    explicit ManualDeviceClock(std::int64_t utcSeconds,
                               std::chrono::seconds localOffset = std::chrono::seconds(0))
        : utc_(static_cast<double>(utcSeconds)), localOffset_(localOffset) {}

    std::int64_t UtcNowSeconds() const override;
    double MonotonicSeconds() const override { return monotonic_; }
    std::chrono::local_seconds LocalNow() const override;

    /// Lets `seconds` pass on every clock.
    void Advance(double seconds) {
        utc_ += seconds;
        monotonic_ += seconds;
    }
    /// Sets the wall clock to `utcSeconds` without any time passing.
    void SetWallClock(std::int64_t utcSeconds) { utc_ = static_cast<double>(utcSeconds); }

private:
    double utc_;
    double monotonic_ = 0.0;
    std::chrono::seconds localOffset_;
};

}  // namespace engine::platform
