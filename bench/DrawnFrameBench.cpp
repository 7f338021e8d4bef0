// Whole frames of "M 1 T" (input, physics, game code and drawing into the software renderer)
// driven with the right pedal held to the finish, then under the stop panel: median, p99 and
// maximum per frame, loading excluded. The reference is the same run without drawing. What is
// alive under the panel (components, drawables, textures, cached texts, UI quads) must not
// grow while the panel stands still (a benchmark of its own, so the timings show either way).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "bench/HeadlessGame.h"
#include "engine/render/Drawable.h"
#include "engine/render/RenderModule.h"
#include "engine/text/TextCache.h"
#include "engine/ui/UiTree.h"

namespace bench {
namespace {

const std::string kLevel = "M 1 T";
/// Frames timed under the stop panel; the counts are compared between the end of its
/// animations and the last frame.
constexpr int kPanelFrames = 600;
constexpr int kPanelSettleFrames = 300;
constexpr double kMaxDriveSeconds = 180.0;

struct LiveCounts {
    std::size_t components = 0;
    std::size_t drawables = 0;
    std::size_t textures = 0;
    std::size_t texts = 0;
    std::size_t uiQuads = 0;

    static LiveCounts Of(engine::Engine& engine) {
        return {engine.FindObjectsOfType<engine::Component>(true).size(),
                engine.FindObjectsOfType<engine::render::Drawable>().size(),
                engine.GetModule<engine::render::RenderModule>()->textures().size(),
                engine::text::TextCache::Shared().size(), engine::ui::BuildDrawList(engine).size()};
    }
    /// What grew since `before`, as "name before→after" items, or empty.
    std::string GrowthSince(const LiveCounts& before) const {
        std::string grown;
        const auto check = [&](const char* name, std::size_t was, std::size_t is) {
            if (is > was)
                grown += std::string(" ") + name + " " + std::to_string(was) + "→" +
                         std::to_string(is);
        };
        check("components", before.components, components);
        check("drawables", before.drawables, drawables);
        check("textures", before.textures, textures);
        check("texts", before.texts, texts);
        check("uiQuads", before.uiQuads, uiQuads);
        return grown;
    }
};

struct FrameTimes {
    std::vector<double> driving;  // ms
    std::vector<double> panel;    // ms
    bool finished = false;
    LiveCounts panelSettled;
    LiveCounts panelEnd;
};

double TimeFrame(engine::Engine& engine) {
    const auto start = std::chrono::steady_clock::now();
    engine.AdvanceFrames(1);
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

FrameTimes TimeRun(Drawing drawing) {
    HeadlessGame game(drawing, "frames");
    game.Drive(kLevel, {.right = true});
    FrameTimes times;
    const int maxFrames = static_cast<int>(kMaxDriveSeconds / game.FrameSeconds());
    while (!game.Ended() && static_cast<int>(times.driving.size()) < maxFrames)
        times.driving.push_back(TimeFrame(game.engine()));
    times.finished = game.Finished();
    for (int frame = 0; frame < kPanelFrames; ++frame) {
        times.panel.push_back(TimeFrame(game.engine()));
        if (drawing == Drawing::On && frame + 1 == kPanelSettleFrames)
            times.panelSettled = LiveCounts::Of(game.engine());
    }
    if (drawing == Drawing::On) times.panelEnd = LiveCounts::Of(game.engine());
    return times;
}

void Report(benchmark::State& state, const std::string& name, const std::vector<double>& drawn,
            const std::vector<double>& reference) {
    const Spread spread = SpreadOf(drawn);
    const double referenceMedian = SpreadOf(reference).median;
    state.counters[name + "_median_ms"] = spread.median;
    state.counters[name + "_p99_ms"] = spread.p99;
    state.counters[name + "_max_ms"] = spread.max;
    // Which frame it was, counted from the first of its part: where to look for work to spread.
    state.counters[name + "_max_frame"] = static_cast<double>(
        std::max_element(drawn.begin(), drawn.end()) - drawn.begin());
    state.counters[name + "_nodraw_median_ms"] = referenceMedian;
    state.counters[name + "_over_nodraw"] = spread.median / referenceMedian;
}

/// The drawn run, timed once and shared by the benchmarks that read it.
const FrameTimes& DrawnRun() {
    static const FrameTimes run = TimeRun(Drawing::On);
    return run;
}

void DrawnFrame(benchmark::State& state) {
    for (auto _ : state) {
        const FrameTimes& drawn = DrawnRun();
        const FrameTimes reference = TimeRun(Drawing::Off);
        if (!drawn.finished || !reference.finished) {
            state.SkipWithError(("the scripted drive did not finish " + kLevel).c_str());
            return;
        }
        Report(state, "driving", drawn.driving, reference.driving);
        Report(state, "panel", drawn.panel, reference.panel);
    }
}

/// The counts of the drawn run under the stop panel; fails when any of them grew.
void StopPanelLiveCounts(benchmark::State& state) {
    for (auto _ : state) {
        const LiveCounts& counts = DrawnRun().panelEnd;
        if (const std::string grown = counts.GrowthSince(DrawnRun().panelSettled);
            !grown.empty()) {
            state.SkipWithError(("live objects grow under the stop panel:" + grown).c_str());
            return;
        }
        state.counters["components"] = static_cast<double>(counts.components);
        state.counters["drawables"] = static_cast<double>(counts.drawables);
        state.counters["textures"] = static_cast<double>(counts.textures);
        state.counters["texts"] = static_cast<double>(counts.texts);
        state.counters["uiQuads"] = static_cast<double>(counts.uiQuads);
    }
}

BENCHMARK(DrawnFrame)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(StopPanelLiveCounts)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace bench
