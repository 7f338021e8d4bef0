// The game executable.
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/GameRunner.h"

// Turns the arguments into options and the outcome into an exit code: 2 for bad arguments, with
// the error and the help on stderr, 0 after --help, 1 for an escaped exception, otherwise
// RunGame's own code.
int main(int argc, char** argv) {
    std::string error;
    const auto options = game::ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!options) {
        std::fprintf(stderr, "game: %s\n%s", error.c_str(), game::Usage().c_str());
        return 2;
    }
    if (options->help) {
        std::fputs(game::Usage().c_str(), stdout);
        return 0;
    }
    try {
        return game::RunGame(*options);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "game: %s\n", e.what());
        return 1;
    }
}
