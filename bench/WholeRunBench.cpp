// Wall time of a whole run of "M 1 T" with the scripted drive, from loading the level to the
// finish, drawn headless; the reference is the same run without drawing.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "bench/HeadlessGame.h"

namespace bench {
namespace {

const std::string kLevel = "M 1 T";
constexpr double kMaxDriveSeconds = 180.0;

/// Wall seconds to the end of the run, or a negative number when it did not finish.
double RunToFinish(Drawing drawing) {
    HeadlessGame game(drawing, "whole-run");
    const auto start = std::chrono::steady_clock::now();
    game.Drive(kLevel, {.right = true});
    const int maxFrames = static_cast<int>(kMaxDriveSeconds / game.FrameSeconds());
    for (int frame = 0; frame < maxFrames && !game.Ended(); ++frame)
        game.engine().AdvanceFrames(1);
    const double wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return game.Finished() ? wall : -1.0;
}

void WholeRun(benchmark::State& state) {
    double drawn = 0.0;
    double reference = 0.0;
    for (auto _ : state) {
        const double withDrawing = RunToFinish(Drawing::On);
        const double without = RunToFinish(Drawing::Off);
        if (withDrawing < 0.0 || without < 0.0) {
            state.SkipWithError(("the scripted drive did not finish " + kLevel).c_str());
            return;
        }
        drawn += withDrawing;
        reference += without;
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["drawn_s"] = drawn / runs;
    state.counters["nodraw_s"] = reference / runs;
    state.counters["drawn_over_nodraw"] = drawn / reference;
}

BENCHMARK(WholeRun)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace bench
