// The engine's clock readings for the current frame, and the static Time facade over them.
#pragma once

#include <cstdint>

namespace engine {

struct Clock {
    double time = 0.0;                  ///< game time since start, seconds (scaled)
    double unscaledTime = 0.0;          ///< real time since start as the frame loop saw it, seconds
    double realtimeSinceStartup = 0.0;  ///< real time since start, seconds
    double fixedTime = 0.0;             ///< game time of the latest physics step, seconds
    float deltaTime = 0.0f;             ///< game time of this frame, seconds
    float unscaledDeltaTime = 0.0f;     ///< real time of this frame, seconds
    float fixedDeltaTime = 0.02f;       ///< game time of one physics step, seconds
    float timeScale = 1.0f;             ///< 0 freezes game time; 1 is normal speed
    float maximumDeltaTime = 1.0f / 3;  ///< a longer frame counts as this much game time
    std::int64_t frameCount = 0;
    std::int64_t fixedStepCount = 0;
    bool inFixedTimeStep = false;
    double fixedAccumulator = 0.0;  ///< scaled time not yet consumed by physics steps

    /// The clock of the running engine, or an idle clock when none runs.
    static const Clock& Current();
    static void SetCurrent(const Clock* clock);
};

/// Read-mostly access to the running engine's clock. Inside a physics step time() and
/// deltaTime() report the step's values.
class Time {
public:
    static double time();
    static float deltaTime();
    static float unscaledDeltaTime();
    static double unscaledTime();
    static double realtimeSinceStartup();
    static double fixedTime();
    static float fixedDeltaTime();
    static void SetFixedDeltaTime(float seconds);
    static float timeScale();
    /// Values below 0 are treated as 0.
    static void SetTimeScale(float scale);
    static std::int64_t frameCount();
    static bool inFixedTimeStep();
};

}  // namespace engine
