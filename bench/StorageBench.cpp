// Preference storage speed: a batch commit (fsync-bound) and a cached read.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/storage/Preferences.h"

namespace {

namespace fs = std::filesystem;

// A preference file in a folder of its own under the system temporary directory.
class ScratchFile {
  public:
    // The process id keeps two simultaneous runs apart, and the name keeps the benchmarks of one
    // run apart.
    explicit ScratchFile(const char* name)
        : folder_(fs::temp_directory_path() /
                  ("jadde-bench-" + std::to_string(::getpid()) + "-" + name)) {
        fs::create_directories(folder_);
    }
    // Each benchmark declares its ScratchFile before its Preferences, so the preferences are
    // destroyed before the folder is removed.
    ~ScratchFile() { fs::remove_all(folder_); }
    fs::path File() const { return folder_ / "prefs.db"; }

  private:
    fs::path folder_;
};

void BM_PreferencesSaveBatch(benchmark::State& state) {
    const ScratchFile scratch("save");
    engine::Preferences prefs(scratch.File());
    const int batch = static_cast<int>(state.range(0));
    // Rises with each batch so that every commit carries changed values: the third iteration
    // writes 2 to all its keys.
    int round = 0;
    for (auto _ : state) {
        for (int i = 0; i < batch; ++i) prefs.SetInt("Key_" + std::to_string(i), round);
        // One Save covers the whole batch, so the cost of a commit is spread over 1 or 100 keys.
        prefs.Save();
        ++round;
    }
    // Items are keys written, not commits.
    state.SetItemsProcessed(state.iterations() * batch);
}
BENCHMARK(BM_PreferencesSaveBatch)->Arg(1)->Arg(100)->Unit(benchmark::kMillisecond);

void BM_PreferencesGetInt(benchmark::State& state) {
    const ScratchFile scratch("get");
    engine::Preferences prefs(scratch.File());
    for (int i = 0; i < 1000; ++i) prefs.SetInt("Key_" + std::to_string(i), i);
    // Commits the thousand keys before timing starts, so the loop only reads.
    prefs.Save();
    for (auto _ : state) benchmark::DoNotOptimize(prefs.GetInt("Key_500"));
}
BENCHMARK(BM_PreferencesGetInt);

}  // namespace
