// Current-clock registration and the Time facade.
#include "engine/time/Clock.h"

#include <algorithm>

namespace engine {
namespace {
// Stands in while no clock is set, so the readers below return Clock's default values instead of
// following a null pointer.
const Clock idleClock{};
const Clock* current = nullptr;

// Writing through this cast is valid only for a clock not created const. `idleClock` is const, so
// the setters test `current` before calling it.
Clock& Mutable() { return const_cast<Clock&>(Clock::Current()); }
}  // namespace

const Clock& Clock::Current() { return current ? *current : idleClock; }
// Only the pointer is kept, so the clock must stay alive until another is set; null goes back to
// the idle clock.
void Clock::SetCurrent(const Clock* clock) { current = clock; }

double Time::time() {
    const Clock& c = Clock::Current();
    // During a fixed step both time() and deltaTime() switch to the fixed values, so the same
    // calling code works in either kind of update.
    return c.inFixedTimeStep ? c.fixedTime : c.time;
}
float Time::deltaTime() {
    const Clock& c = Clock::Current();
    return c.inFixedTimeStep ? c.fixedDeltaTime : c.deltaTime;
}
float Time::unscaledDeltaTime() { return Clock::Current().unscaledDeltaTime; }
double Time::unscaledTime() { return Clock::Current().unscaledTime; }
double Time::realtimeSinceStartup() { return Clock::Current().realtimeSinceStartup; }
double Time::fixedTime() { return Clock::Current().fixedTime; }
float Time::fixedDeltaTime() { return Clock::Current().fixedDeltaTime; }
float Time::timeScale() { return Clock::Current().timeScale; }
std::int64_t Time::frameCount() { return Clock::Current().frameCount; }
bool Time::inFixedTimeStep() { return Clock::Current().inFixedTimeStep; }

void Time::SetFixedDeltaTime(float seconds) {
    // Ignored when no clock is set. Negative values become 0, and so does NaN, because std::max
    // returns its first argument when the comparison is false.
    if (current) Mutable().fixedDeltaTime = std::max(0.0f, seconds);
}
void Time::SetTimeScale(float scale) {
    if (current) Mutable().timeScale = std::max(0.0f, scale);
}

}  // namespace engine
