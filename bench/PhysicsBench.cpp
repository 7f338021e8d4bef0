// Cost of one physics step for a settled stack of boxes on a track chain.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/ShapeColliders2D.h"

namespace {

// Builds an edge track with a pile of boxes above it, lets the pile settle untimed, then times one
// physics step per iteration. The world is stepped directly rather than through engine frames, so
// no drawing or game code enters the figure.
void BM_PhysicsStepOfBoxStack(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    const auto folder = std::filesystem::temp_directory_path() / "jadde-bench";
    engine::Engine e(engine::EngineOptions{folder});
    e.AddModule(std::make_unique<engine::PhysicsWorld>());
    // The engine owns the module once it is added, so it is fetched back by reference.
    engine::PhysicsWorld& world = *e.GetModule<engine::PhysicsWorld>();
    const std::vector<engine::Vector2> track{{-50, 0}, {0, 0}, {50, 0}};
    e.CreateObject("Ground").AddComponent<engine::EdgeCollider2D>(track);
    for (int i = 0; i < state.range(0); ++i) {
        engine::GameObject& box = e.CreateObject("Box");
        // Ten boxes share a row, because i / 10 is integer division: box 23 lies at x = 3 * 1.1 -
        // 5 = -1.7 and y = 0.5 + 2 * 1.05 = 2.6.
        box.transform().SetPosition(
            {static_cast<float>(i % 10) * 1.1f - 5, 0.5f + (i / 10) * 1.05f, 0});
        box.AddComponent<engine::BoxCollider2D>();
        box.AddComponent<engine::Rigidbody2D>();
    }
    for (int i = 0; i < 50; ++i) world.FixedStep(e, 0.02f);
    for (auto _ : state) world.FixedStep(e, 0.02f);
    // One item is one box stepped once.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

}  // namespace

BENCHMARK(BM_PhysicsStepOfBoxStack)->Arg(10)->Arg(100)->Arg(500);
