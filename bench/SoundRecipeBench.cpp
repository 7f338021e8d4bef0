// Rendering every sound recipe of the game, as the audio module does at start.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/audio/ClipLibrary.h"

namespace {

void BM_RenderAllSoundRecipes(benchmark::State& state) {
    const auto folder = std::filesystem::path(JADDE_DATA_DIR) / "sounds";
    for (auto _ : state) {
        engine::audio::ClipLibrary library;
        benchmark::DoNotOptimize(library.LoadFolder(folder));
    }
}
BENCHMARK(BM_RenderAllSoundRecipes)->Unit(benchmark::kMillisecond);

}  // namespace
