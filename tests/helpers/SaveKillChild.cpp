// Child of the save kill test: saves a stream of coin balances through the save layer and
// reports each one on stdout once its save has returned; after every second it marks everything
// as sent, the way a successful sync does, and reports that too. Runs until it is killed.
#include <unistd.h>

#include <cstdio>
#include <exception>
#include <string>

#include "core/DataManager.h"
#include "engine/core/Engine.h"

namespace {

constexpr int kSyncEvery = 2;

void Report(char what, int coins) {
    const std::string line = what + (" " + std::to_string(coins)) + "\n";
    // One write per line: a line on a pipe is never split.
    if (::write(STDOUT_FILENO, line.data(), line.size()) != static_cast<ssize_t>(line.size()))
        ::_exit(3);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: save_kill_child DATA_FOLDER\n");
        return 2;
    }
    try {
        engine::Engine engine(engine::EngineOptions{argv[1]});
        auto& save = engine.CreateObject("save").AddComponent<DataSaving::DataManager>();
        save.help2 = 0;
        for (int coins = save.ReadHelp2() + 1;; ++coins) {
            save.SetHelp2(coins);
            Report('v', coins);
            if (coins % kSyncEvery == 0) {
                save.ClearMarks();
                Report('s', coins);
            }
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "save_kill_child: %s\n", e.what());
        return 1;
    }
}
