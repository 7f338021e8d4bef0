// The fuzz loop of the test suite: replays the regression inputs and the seeds of one target,
// then runs mutated inputs from a fixed random seed until the time budget or the run count is
// spent. A crashing input is written next to the working folder before the process dies.
//
//   fuzz_run TARGET [--seconds S] [--runs N] [--regressions DIR] SEED_FILE_OR_DIR...
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "fuzz/FuzzTargets.h"
#include "fuzz/driver/Mutator.h"

#if defined(__has_include)
#if __has_include(<sanitizer/common_interface_defs.h>)
#include <sanitizer/common_interface_defs.h>
#define JADDE_HAS_SANITIZER_CALLBACK 1
#endif
#endif

namespace {

// The run limit counts the replayed regression inputs and seeds too: with 3 regression files, 7
// seeds and `--runs 100`, at most 90 mutated inputs follow.
struct Options {
    std::string target;
    double seconds = 5;
    std::uint64_t runs = 1'000'000;
    std::vector<std::filesystem::path> regressions;
    std::vector<std::filesystem::path> seeds;
};

// The input being run, saved when the process dies in it.
const std::string* g_current = nullptr;
std::string g_target;

// Reached from the sanitizer's death callback and from the terminate handler. A null `g_current`
// means the process died outside a target, so there is nothing to save. The name carries a hash of
// the content, so the same input found again overwrites its own file instead of adding another.
void SaveCurrentInput() {
    if (!g_current) return;
    const std::string name = "fuzz-crash-" + g_target + "-" +
                             std::to_string(std::hash<std::string>{}(*g_current)) + ".bin";
    // The stream is a temporary: it is flushed and closed at the end of this statement, before the
    // process aborts.
    std::ofstream(name, std::ios::binary) << *g_current;
    std::fprintf(stderr, "%s: the failing input is saved as %s (%zu bytes)\n", g_target.c_str(),
                 name.c_str(), g_current->size());
}

// A file stands for itself, a folder for all regular files below it, and any other path yields an
// empty list.
std::vector<std::filesystem::path> FilesIn(const std::filesystem::path& path) {
    std::vector<std::filesystem::path> files;
    if (std::filesystem::is_regular_file(path)) return {path};
    if (!std::filesystem::is_directory(path)) return files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(path))
        if (entry.is_regular_file()) files.push_back(entry.path());
    // Directory order is unspecified. The mutator picks seeds by index, so without the sort the
    // fixed random seed would not give the same inputs everywhere.
    std::sort(files.begin(), files.end());
    return files;
}

// Binary mode keeps every byte as stored; a file that cannot be opened reads as an empty string.
std::string Contents(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Each option's `++i` consumes its value, so the value is not read as a seed path. `--seconds 0`
// leaves only the replay, because the deadline has passed when the loop first tests it.
std::optional<Options> ParseOptions(int argc, char** argv) {
    if (argc < 2) return std::nullopt;
    Options options;
    options.target = argv[1];
    for (int i = 2; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--seconds" && hasValue)
            options.seconds = std::atof(argv[++i]);
        else if (arg == "--runs" && hasValue)
            options.runs = std::strtoull(argv[++i], nullptr, 10);
        else if (arg == "--regressions" && hasValue)
            options.regressions.emplace_back(argv[++i]);
        else
            options.seeds.emplace_back(arg);
    }
    return options;
}

}  // namespace

int main(int argc, char** argv) {
    const auto options = ParseOptions(argc, argv);
    if (!options) {
        std::cerr << "usage: fuzz_run TARGET [--seconds S] [--runs N] [--regressions DIR] "
                     "SEEDS...\n";
        return 2;
    }
    // `found` points into this list, and every run goes through it, so the list has to live until
    // the end of main.
    const auto targets = AllFuzzTargets();
    const auto found = std::find_if(targets.begin(), targets.end(),
                                    [&](const FuzzTarget& t) { return t.name == options->target; });
    if (found == targets.end()) {
        std::cerr << "fuzz_run: no target named " << options->target << "\n";
        return 2;
    }
    g_target = options->target;
    // Refused inputs are logged as errors; millions of those lines would only slow the run.
    engine::Log::SetConsoleEnabled(false);
#ifdef JADDE_HAS_SANITIZER_CALLBACK
    __sanitizer_set_death_callback(SaveCurrentInput);
#endif
    // Covers an exception that leaves the target uncaught. `g_target` is set before the handlers
    // are installed because the saved file's name uses it.
    std::set_terminate([] {
        SaveCurrentInput();
        std::abort();
    });

    // Only a pointer is kept, so the input must outlive the call; a temporary argument does. A
    // throw skips the reset, which leaves the pointer set for the terminate handler.
    const auto run = [&](const std::string& input) {
        g_current = &input;
        found->run(reinterpret_cast<const std::uint8_t*>(input.data()), input.size());
        g_current = nullptr;
    };
    std::uint64_t executions = 0;
    std::size_t regressionCount = 0;
    for (const auto& folder : options->regressions) {
        for (const auto& file : FilesIn(folder)) {
            run(Contents(file));
            ++regressionCount;
            ++executions;
        }
    }
    std::vector<std::string> seeds;
    for (const auto& path : options->seeds)
        for (const auto& file : FilesIn(path)) seeds.push_back(Contents(file));
    for (const auto& seed : seeds) {
        run(seed);
        ++executions;
    }

    constexpr std::uint64_t kFixedSeed = 0x6a616464u;
    fuzz::Mutator mutator(seeds, kFixedSeed);
    // The clock starts after the replay, so a large set of seeds takes nothing from the time for
    // mutation.
    const auto deadline = std::chrono::steady_clock::now() +
                          std::chrono::duration<double>(options->seconds);
    while (executions < options->runs && std::chrono::steady_clock::now() < deadline) {
        run(mutator.Next());
        ++executions;
    }
    std::cout << g_target << ": " << executions << " executions (" << regressionCount
              << " regression inputs, " << seeds.size() << " seeds)\n";
    return 0;
}
