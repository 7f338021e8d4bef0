// The benchmarks' entry: the per-level benchmarks are registered here, after static
// initialisation, since they read the level files.
#include <benchmark/benchmark.h>

#include "bench/LevelBenchmarks.h"

int main(int argc, char** argv) {
    bench::RegisterLevelBenchmarks();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
