// Time per frame of the first mission driven headless with the right pedal held, set up as the
// game sets itself up: early in the run, late in it and once the stop panel is up. Counters show
// what is alive at that point (components, drawables, textures, cached texts, UI quads), so a
// slowdown from accumulation shows as a count that grows with the start frame.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "app/GameRunner.h"
#include "app/GameSetup.h"
#include "driving/run/LevelHandler.h"
#include "driving/tools/TestDrive.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/Drawable.h"
#include "engine/render/RenderModule.h"
#include "engine/render/RenderTarget.h"
#include "engine/text/TextCache.h"
#include "engine/ui/UiTree.h"

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;

/// A headless run of "M 1 T" in a fresh data folder, advanced to `startFrame`.
class LevelRun {
public:
    explicit LevelRun(int startFrame)
        : target_(kWidth, kHeight), engine_(engine::EngineOptions{Folder()}) {
        game::RegisterGame(engine_);
        game::AddPlayModules(engine_, target_, true);
        engine_.Start();
        TestDrive::Start(engine_, "M 1 T", {.right = true});
        engine_.AdvanceFrames(startFrame);
    }

    engine::Engine& engine() { return engine_; }
    engine::render::RenderModule& renderer() {
        return *engine_.GetModule<engine::render::RenderModule>();
    }

    void Report(benchmark::State& state) {
        state.counters["components"] =
            static_cast<double>(engine_.FindObjectsOfType<engine::Component>(true).size());
        state.counters["drawables"] =
            static_cast<double>(engine_.FindObjectsOfType<engine::render::Drawable>().size());
        state.counters["textures"] = static_cast<double>(renderer().textures().size());
        state.counters["texts"] = static_cast<double>(engine::text::TextCache::Shared().size());
        state.counters["uiQuads"] = static_cast<double>(engine::ui::BuildDrawList(engine_).size());
        const LevelHandler* level = LevelHandler::Instance.Get();
        state.counters["stopPanel"] = level && level->IsGamePlayEnded ? 1 : 0;
    }

private:
    static std::filesystem::path Folder() {
        const auto dir = std::filesystem::temp_directory_path() / "jadde-bench-level";
        std::filesystem::remove_all(dir);
        return dir;
    }

    // The surface outlives the engine that draws into it.
    engine::render::OffscreenTarget target_;
    engine::Engine engine_;
};

/// Whole frames (input, physics, game code, drawing) from the start frame on.
void BM_LevelFrame(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    LevelRun run(static_cast<int>(state.range(0)));
    for (auto _ : state) run.engine().AdvanceFrames(1);
    run.Report(state);
}

/// Drawing alone, the same frame over and over.
void BM_LevelDraw(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    LevelRun run(static_cast<int>(state.range(0)));
    for (auto _ : state) run.renderer().DrawFrame(run.engine());
    run.Report(state);
}

/// Start frames: just after the start, mid-run, near the end and with the stop panel up.
void StartFrames(benchmark::internal::Benchmark* b) {
    b->Arg(60)->Arg(1300)->Arg(1700)->Arg(2400)->Iterations(60)->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_LevelFrame)->Apply(StartFrames);
BENCHMARK(BM_LevelDraw)->Apply(StartFrames);

}  // namespace
