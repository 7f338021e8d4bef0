// Runs the game: windowed (the product) or headless.
#pragma once

#include <filesystem>

#include "app/CommandLine.h"

namespace engine {
class Engine;
namespace audio {
class ClipLibrary;
}
namespace render {
class RenderTarget;
}
}  // namespace engine

namespace game {

/// Reads the clips of a sound folder: the synthesizer's recipes (*.json; a bad file throws
/// engine::data::DataFileError) and recorded sounds (*.wav, *.ogg; one that cannot be decoded
/// gets one error line and no clip).
void LoadSounds(engine::audio::ClipLibrary& clips, const std::filesystem::path& folder);

/// Adds what a run plays with after the window (if any): rendering into `target` with the UI
/// over it unless `withInterface` is false (nothing is drawn without a target), audio (silent
/// when `headless`), physics and the HTTP client.
void AddPlayModules(engine::Engine& engine, engine::render::RenderTarget* target, bool headless,
                    bool withInterface = true);

/// Returns the process exit code.
int RunGame(const CommandLine& options);

}  // namespace game
