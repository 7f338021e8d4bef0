// Benchmarks registered per authored level.
#pragma once

namespace bench {

/// The real-time factor without drawing, one benchmark per level in data/levels.
void RegisterLevelBenchmarks();

}  // namespace bench
