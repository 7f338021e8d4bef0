// Real-time factor of every authored level driven without drawing (as `game --no-draw --level
// L --hold right`): simulated seconds per wall second from the open gate to the end of the run.
// A level below the target factor fails its benchmark, with the factor in the message.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "bench/HeadlessGame.h"
#include "bench/LevelBenchmarks.h"

namespace bench {
namespace {

/// A run still going after this much game time is cut off there.
constexpr double kMaxRunSeconds = 180.0;
/// Every level runs at least this many times faster than real time.
constexpr double kMinRealTimeFactor = 500.0;

void NoDrawRealTime(benchmark::State& state, const std::string& level) {
    double wall = 0.0;
    double simulated = 0.0;
    for (auto _ : state) {
        HeadlessGame game(Drawing::Off, "no-draw");
        game.Drive(level, {.right = true});
        const int maxFrames = static_cast<int>(kMaxRunSeconds / game.FrameSeconds());
        int frames = 0;
        const auto start = std::chrono::steady_clock::now();
        for (; frames < maxFrames && !game.Ended(); ++frames) game.engine().AdvanceFrames(1);
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        simulated += frames * game.FrameSeconds();
        state.counters["ended"] = game.Ended() ? 1 : 0;
    }
    const double factor = simulated / wall;
    if (factor < kMinRealTimeFactor) {
        const std::string why = std::to_string(static_cast<int>(factor)) + "x real time, below " +
                                std::to_string(static_cast<int>(kMinRealTimeFactor)) + "x";
        state.SkipWithError(why.c_str());
        return;
    }
    state.counters["sim_s"] = simulated / static_cast<double>(state.iterations());
    state.counters["realtime_factor"] = factor;
}

}  // namespace

void RegisterLevelBenchmarks() {
    for (const std::string& level : AuthoredLevels())
        benchmark::RegisterBenchmark(("NoDrawRealTime/" + level).c_str(), NoDrawRealTime, level)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(3);
}

}  // namespace bench
