// Real-time factor of every authored level driven without drawing (as `game --no-draw --level
// L --hold right`): simulated seconds per wall second from the open gate to the end of the run.
// Beside it, Box2D's own factor on the same level: its world stepped alone as many steps. A level
// below the target factor fails its benchmark, with the factor in the message, unless Box2D
// alone is below it too (no engine could reach it then), which the label says. The same factors
// by CPU time stand beside them for a loaded machine. Under callgrind each side is dumped on its
// own ("no-draw LEVEL", "bare LEVEL").
#include <benchmark/benchmark.h>
#include <valgrind/callgrind.h>

#include <string>

#include "bench/BareDrive.h"
#include "bench/HeadlessGame.h"
#include "bench/LevelBenchmarks.h"
#include "engine/time/Clock.h"

namespace bench {
namespace {

/// A run still going after this much game time is cut off there, and its benchmark fails.
constexpr double kMaxRunSeconds = 180.0;
/// Every level runs at least this many times faster than real time.
constexpr double kMinRealTimeFactor = 500.0;

/// Simulated seconds per wall and per CPU second.
struct Factors {
    double wall = 0.0;
    double cpu = 0.0;
};

void NoDrawRealTime(benchmark::State& state, const std::string& level) {
    double simulated = 0.0;
    Drive engineSide;  // each side's times, summed over the iterations
    Drive bareSide;
    double bareSimulated = 0.0;
    for (auto _ : state) {
        int steps = 0;
        double stepSeconds = 0.0;
        {
            HeadlessGame game(Drawing::Off, "no-draw");
            game.Drive(level, {.right = true});
            auto& counter = game.engine().CreateObject("Step counter").AddComponent<StepCounter>();
            const int maxFrames = static_cast<int>(kMaxRunSeconds / game.FrameSeconds());
            int frames = 0;
            const std::string label = "no-draw " + level;
            CALLGRIND_ZERO_STATS;
            const Stopwatch watch;
            for (; frames < maxFrames && !game.Ended(); ++frames) game.engine().AdvanceFrames(1);
            engineSide.wallSeconds += watch.wallSeconds();
            engineSide.cpuSeconds += watch.cpuSeconds();
            CALLGRIND_DUMP_STATS_AT(label.c_str());
            simulated += frames * game.FrameSeconds();
            if (!game.Ended()) {
                // A car at rest measures neither the level nor the car.
                state.SkipWithError("the run did not end within the cut-off");
                return;
            }
            steps = counter.steps;
            stepSeconds = engine::Time::fixedDeltaTime();
        }
        const Drive bare = BareDrive(level, steps);
        if (bare.end.y < bare.lowestRoad - 1.0f) {
            state.SkipWithError("the bare car fell through the road");
            return;
        }
        bareSide.wallSeconds += bare.wallSeconds;
        bareSide.cpuSeconds += bare.cpuSeconds;
        bareSimulated += steps * stepSeconds;
    }
    const Factors played{simulated / engineSide.wallSeconds, simulated / engineSide.cpuSeconds};
    const Factors box2d{bareSimulated / bareSide.wallSeconds, bareSimulated / bareSide.cpuSeconds};
    if (played.wall < kMinRealTimeFactor && box2d.wall >= kMinRealTimeFactor) {
        const std::string why = std::to_string(static_cast<int>(played.wall)) +
                                "x real time, below " +
                                std::to_string(static_cast<int>(kMinRealTimeFactor)) +
                                "x, where Box2D alone makes " +
                                std::to_string(static_cast<int>(box2d.wall)) + "x";
        state.SkipWithError(why.c_str());
        return;
    }
    if (box2d.wall < kMinRealTimeFactor) state.SetLabel("Box2D alone is below the target");
    state.counters["sim_s"] = simulated / static_cast<double>(state.iterations());
    state.counters["realtime_factor"] = played.wall;
    state.counters["box2d_realtime_factor"] = box2d.wall;
    state.counters["cpu_realtime_factor"] = played.cpu;
    state.counters["box2d_cpu_realtime_factor"] = box2d.cpu;
    state.counters["engine_over_box2d_cpu"] = box2d.cpu / played.cpu;
}

}  // namespace

void RegisterLevelBenchmarks() {
    for (const std::string& level : AuthoredLevels())
        benchmark::RegisterBenchmark(("NoDrawRealTime/" + level).c_str(), NoDrawRealTime, level)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(RUNNING_ON_VALGRIND ? 1 : 3);
}

}  // namespace bench
