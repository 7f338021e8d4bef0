// Runs the game: windowed (the product) or headless.
#pragma once

#include "app/CommandLine.h"

namespace game {

/// Returns the process exit code.
int RunGame(const CommandLine& options);

}  // namespace game
