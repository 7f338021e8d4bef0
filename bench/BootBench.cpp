// Boot to the first drawn frame: `game --headless --frames 1` from process start to its exit,
// with the generated-asset cache ($XDG_CACHE_HOME/jadde) empty (cold) and filled by an earlier
// run (warm). The reference is an engine with nothing registered drawing one frame, as its own
// process. Each figure is the median of several runs.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/HeadlessGame.h"

extern char** environ;

namespace bench {
namespace {

constexpr int kRuns = 7;
const std::filesystem::path kTemp = std::filesystem::temp_directory_path() / "jadde-bench-boot";

/// Wall seconds of running `args` with XDG_CACHE_HOME set to `cache`, output discarded.
/// Throws std::runtime_error when it cannot start or fails.
double RunSeconds(std::vector<std::string> args, const std::filesystem::path& cache) {
    std::vector<std::string> env;
    for (char** entry = environ; *entry; ++entry)
        if (std::strncmp(*entry, "XDG_CACHE_HOME=", 15) != 0) env.emplace_back(*entry);
    env.push_back("XDG_CACHE_HOME=" + cache.string());
    const auto pointers = [](std::vector<std::string>& strings) {
        std::vector<char*> out;
        for (std::string& s : strings) out.push_back(s.data());
        out.push_back(nullptr);
        return out;
    };
    std::vector<char*> argv = pointers(args);
    std::vector<char*> envp = pointers(env);
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &quiet, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&quiet);
    if (spawned != 0) throw std::runtime_error("cannot start " + args[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error(args[0] + " failed");
    return seconds;
}

/// A folder that exists and is empty.
std::filesystem::path Empty(const std::string& name) {
    const auto dir = kTemp / name;
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

double GameBoot(const std::filesystem::path& cache) {
    return RunSeconds({JADDE_GAME_EXE, "--headless", "--frames", "1", "--data-dir",
                       Empty("data").string()},
                      cache);
}

void BootToFirstFrame(benchmark::State& state) {
    std::vector<double> cold, warm, empty;
    try {
        for (auto _ : state) {
            for (int run = 0; run < kRuns; ++run) {
                cold.push_back(GameBoot(Empty("cold-cache")));
                warm.push_back(GameBoot(kTemp / "warm-cache"));  // filled by the runs before
                empty.push_back(RunSeconds({JADDE_EMPTY_ENGINE_EXE}, Empty("empty-cache")));
            }
        }
    } catch (const std::runtime_error& e) {
        state.SkipWithError(e.what());
        return;
    }
    warm.erase(warm.begin());  // the first warm run filled the cache
    const double reference = SpreadOf(empty).median;
    state.counters["cold_ms"] = SpreadOf(cold).median * 1e3;
    state.counters["warm_ms"] = SpreadOf(warm).median * 1e3;
    state.counters["empty_engine_ms"] = reference * 1e3;
    state.counters["cold_over_empty"] = SpreadOf(cold).median / reference;
    state.counters["warm_over_empty"] = SpreadOf(warm).median / reference;
}

BENCHMARK(BootToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace bench
