// The benchmarks' entry: the per-level benchmarks are registered here, after static
// initialisation, since they read the level files; the text table is read first, as the game
// does at start.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "bench/LevelBenchmarks.h"
#include "core/Texts.h"

int main(int argc, char** argv) {
    Texts::Load(std::filesystem::path(JADDE_DATA_DIR) / "texts" / "fa.json");
    bench::RegisterLevelBenchmarks();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
