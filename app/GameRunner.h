// Runs the game: windowed (the product) or headless.
#pragma once

#include "app/CommandLine.h"

namespace engine {
class Engine;
namespace render {
class RenderTarget;
}
}  // namespace engine

namespace game {

/// Adds what a run plays with after the window (if any): rendering into `target` with the UI
/// over it (nothing is drawn without a target), audio (silent when `headless`), physics and the
/// HTTP client.
void AddPlayModules(engine::Engine& engine, engine::render::RenderTarget* target, bool headless);

/// Returns the process exit code.
int RunGame(const CommandLine& options);

}  // namespace game
