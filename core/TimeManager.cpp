// The server clock, the countdown routine and the remaining-time and race-time texts.
#include "core/TimeManager.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <string_view>
#include <utility>

#include "core/Texts.h"
#include "engine/platform/Services.h"

namespace {

engine::platform::DeviceClock& DeviceClock() { return engine::platform::Services::DeviceClock(); }

}  // namespace

void TimeManager::Awake() { Instance = this; }

void TimeManager::SetServerTime(std::int64_t unixSeconds) {
    serverTime = unixSeconds;
    localTimeWhenReceived = DeviceClock().UtcNowSeconds();
    monotonicWhenReceived_ = DeviceClock().MonotonicSeconds();
}

// The elapsed part comes from the monotonic clock: moving the device's wall clock must not move
// server time, on which event states and countdowns depend.
std::int64_t TimeManager::GetCurrentServerTime() const {
    if (!monotonicWhenReceived_) return DeviceClock().UtcNowSeconds();
    const double elapsed = DeviceClock().MonotonicSeconds() - *monotonicWhenReceived_;
    return serverTime + static_cast<std::int64_t>(std::floor(elapsed));
}

void TimeManager::Bind(const std::string& id, TimerText callback) {
    _timers.insert_or_assign(id, std::move(callback));
}

void TimeManager::Unbind(const std::string& id) { _timers.erase(id); }

// The serial tells a replaced countdown apart even while it is still inside its step, e.g. when
// an OnTimerFinished listener starts the next countdown under the same id.
void TimeManager::StartCountdown(const std::string& id, std::int64_t targetUnixSeconds) {
    if (const auto running = countdowns_.find(id); running != countdowns_.end())
        StopCoroutine(running->second.routine);
    const std::uint64_t serial = ++lastCountdownSerial_;
    countdowns_.insert_or_assign(id, RunningCountdown{serial, {}});
    engine::RoutineHandle routine = StartCoroutine(Countdown(id, targetUnixSeconds, serial));
    if (IsCurrent(id, serial)) countdowns_.at(id).routine = std::move(routine);
}

bool TimeManager::IsCurrent(const std::string& id, std::uint64_t serial) const {
    const auto entry = countdowns_.find(id);
    return entry != countdowns_.end() && entry->second.serial == serial;
}

// Runs until replaced or until the object is disabled or destroyed; after the target it keeps
// delivering the zero text. The wait is real time so that countdowns run while the game is
// paused at time scale 0.
engine::Routine TimeManager::Countdown(std::string id, std::int64_t targetUnixSeconds,
                                       std::uint64_t serial) {
    while (true) {
        const std::string text = FormatRemainingTime(targetUnixSeconds);
        if (!IsCurrent(id, serial)) co_return;
        // A copy: the callback may unbind itself.
        if (const auto bound = _timers.find(id); bound != _timers.end() && bound->second) {
            const TimerText callback = bound->second;
            callback(text);
        }
        co_await engine::RealSeconds{1.0};
    }
}

// Each target raises OnTimerFinished once: an event's start and its end are two targets, and
// reaching either must refresh whatever listens.
std::string TimeManager::FormatRemainingTime(std::int64_t targetUnixSeconds) {
    const std::int64_t remaining = targetUnixSeconds - GetCurrentServerTime();
    if (remaining <= 0) {
        if (_timerFinishedTargets.insert(targetUnixSeconds).second) OnTimerFinished.Invoke();
        return Texts::Get("time_zero");
    }
    const std::int64_t days = remaining / 86400;
    const std::int64_t hours = remaining / 3600 % 24;
    const std::int64_t minutes = remaining / 60 % 60;
    const std::int64_t seconds = remaining % 60;
    if (days > 0) return Texts::Filled("time_days", {days, hours, minutes});
    if (hours > 0) return Texts::Filled("time_hours", {hours, minutes, seconds});
    if (minutes > 0) return Texts::Filled("time_minutes", {minutes, seconds});
    return Texts::Filled("time_seconds", {seconds});
}

// A race time is never negative; a negative input shows as zero rather than as signed fields.
std::string TimeManager::FormatTime(int milliseconds) {
    const int duration = std::max(milliseconds, 0);
    char text[32];
    std::snprintf(text, sizeof text, "%02d : %02d : %03d", duration / 60000 % 60,
                  duration / 1000 % 60, duration % 1000);
    return text;
}
