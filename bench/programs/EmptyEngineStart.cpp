// The reference for the game's boot: an engine with nothing registered draws one frame into
// a software surface of the game's size and quits.
#include <filesystem>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/RenderModule.h"
#include "engine/render/RenderTarget.h"

int main() {
    engine::Log::SetConsoleEnabled(false);
    const auto folder = std::filesystem::temp_directory_path() / "jadde-bench-empty-engine";
    engine::render::OffscreenTarget target(1280, 720);
    engine::Engine engine(engine::EngineOptions{folder});
    engine.AddModule(std::make_unique<engine::render::RenderModule>(target));
    engine.Start();
    engine.AdvanceFrames(1);
    return 0;
}
