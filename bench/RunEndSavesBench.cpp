// The saves of a run's end: how many commits the frame in which a run of "M 6 T" is lost makes
// (each one synced to disk) and that frame's wall time, on a data folder on disk, where a sync
// costs what it costs a player; and the commits of the loss panel's first seconds after it.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

#include "bench/HeadlessGame.h"
#include "driving/run/LevelHandler.h"
#include "engine/storage/Preferences.h"

namespace bench {
namespace {

/// Held gas loses it to the driver's neck within a minute.
const std::string kLevel = "M 6 T";
constexpr double kMaxDriveSeconds = 120.0;
constexpr double kPanelSeconds = 3.0;

struct RunEnd {
    double endFrameCommits = 0;
    double endFrameMs = 0;
    double panelCommits = 0;
};

/// A held-gas run to its loss; false when the run did not end in a loss.
bool LoseARun(RunEnd& measured) {
    HeadlessGame game(Drawing::Off, "run-end", game::Boot::Stay, Folder::Fresh, Scratch::Disk);
    game.Drive(kLevel, {.right = true});
    const engine::Preferences& storage = game.engine().preferences();
    const int maxFrames = static_cast<int>(kMaxDriveSeconds / game.FrameSeconds());
    for (int frame = 0; frame < maxFrames; ++frame) {
        const std::size_t before = storage.SaveCount();
        const auto start = std::chrono::steady_clock::now();
        game.engine().AdvanceFrames(1);
        if (!LevelHandler::Instance->IsGamePlayEnded) continue;
        measured.endFrameMs =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count();
        measured.endFrameCommits = static_cast<double>(storage.SaveCount() - before);
        const std::size_t ended = storage.SaveCount();
        game.engine().Advance(kPanelSeconds);
        measured.panelCommits = static_cast<double>(storage.SaveCount() - ended);
        return !LevelHandler::Instance->__isDone;
    }
    return false;
}

void BM_RunEndSaves(benchmark::State& state) {
    std::vector<double> commits, ms, panel;
    for (auto _ : state) {
        RunEnd run;
        if (!LoseARun(run)) {
            state.SkipWithError(("held gas did not lose " + kLevel).c_str());
            return;
        }
        commits.push_back(run.endFrameCommits);
        ms.push_back(run.endFrameMs);
        panel.push_back(run.panelCommits);
    }
    state.counters["end_frame_commits"] = SpreadOf(commits).median;
    state.counters["end_frame_ms"] = SpreadOf(ms).median;
    state.counters["panel_commits"] = SpreadOf(panel).median;
}
BENCHMARK(BM_RunEndSaves)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
}  // namespace bench
