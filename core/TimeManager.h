// The game's clock that follows the server, its named countdowns with their Persian
// remaining-time texts, and the race-time text.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

class TimeManager : public engine::Component {
public:
    /// The handler of OnTimerFinished.
    using TimerFinished = engine::Event<>::Handler;
    /// Receives a countdown's remaining-time text.
    using TimerText = std::function<void(const std::string&)>;

    static inline engine::Ref<TimeManager> Instance;

    /// The last server time received, Unix seconds; 0 until one arrives.
    std::int64_t serverTime = 0;
    /// The device's UTC clock when serverTime arrived, Unix seconds; 0 until then.
    std::int64_t localTimeWhenReceived = 0;

    /// Raised when a countdown's target is first found reached, once per target.
    engine::Event<> OnTimerFinished;

    void SetServerTime(std::int64_t unixSeconds);
    /// The server's Unix time now, whole seconds; the device's UTC clock before any
    /// SetServerTime.
    std::int64_t GetCurrentServerTime() const;

    /// Binds the countdown `id` to `callback`, replacing any earlier one.
    void Bind(const std::string& id, TimerText callback);
    void Unbind(const std::string& id);
    /// Replaces the countdown running under `id` with one to `targetUnixSeconds`; its first
    /// text is delivered before this returns, then one a second of real time.
    void StartCountdown(const std::string& id, std::int64_t targetUnixSeconds);

    /// The time left until `targetUnixSeconds` on the server clock, as Persian text.
    std::string FormatRemainingTime(std::int64_t targetUnixSeconds);
    /// A race time as "mm : ss : fff"; whole hours are dropped.
    static std::string FormatTime(int milliseconds);

    void Awake() override;

private:
    struct RunningCountdown {
        std::uint64_t serial = 0;
        engine::RoutineHandle routine;
    };

    engine::Routine Countdown(std::string id, std::int64_t targetUnixSeconds, std::uint64_t serial);
    bool IsCurrent(const std::string& id, std::uint64_t serial) const;

    std::map<std::string, TimerText, std::less<>> _timers;
    std::map<std::string, RunningCountdown, std::less<>> countdowns_;
    std::uint64_t lastCountdownSerial_ = 0;
    /// The targets that have raised OnTimerFinished, so each target raises it only once.
    std::set<std::int64_t> _timerFinishedTargets;
    /// The device's monotonic clock when serverTime arrived, seconds.
    std::optional<double> monotonicWhenReceived_;
};
