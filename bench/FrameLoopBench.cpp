// Cost of one frame of the engine loop with many live components, and of routine resumption.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace {

// Does next to no work per call, so the loop's own cost dominates. The shrinking in FixedUpdate
// keeps the angle bounded.
class Spinner : public engine::Component {
public:
    float angle = 0.0f;
    void Update() override { angle += engine::Time::deltaTime(); }
    void FixedUpdate() override { angle *= 0.999f; }
};

class Waiter : public engine::Component {
public:
    // Never finishes: it suspends until the next frame each time, so every frame resumes each
    // routine once.
    engine::Routine Loop() {
        while (true) co_await engine::NextFrame{};
    }
    void Start() override { StartCoroutine(Loop()); }
};

std::filesystem::path BenchFolder() {
    auto dir = std::filesystem::temp_directory_path() / "jadde-bench";
    std::filesystem::create_directories(dir);
    return dir;
}

template <typename T>
void RunFrames(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    engine::Engine e(engine::EngineOptions{BenchFolder()});
    for (int i = 0; i < state.range(0); ++i) e.CreateObject("o").AddComponent<T>();
    // Two untimed frames first, so that work done once per component, such as starting the
    // routines, stays out of the figures.
    e.AdvanceFrames(2);
    for (auto _ : state) e.Tick(1.0 / 61);
    // Counts one item per component per frame: 5000 frames of 100 components are 500000 items.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_FrameWithUpdatingComponents(benchmark::State& state) { RunFrames<Spinner>(state); }
void BM_FrameWithWaitingRoutines(benchmark::State& state) { RunFrames<Waiter>(state); }

}  // namespace

// The argument is the number of components, read through state.range(0).
BENCHMARK(BM_FrameWithUpdatingComponents)->Arg(100)->Arg(1000)->Arg(10000);
BENCHMARK(BM_FrameWithWaitingRoutines)->Arg(100)->Arg(1000);
