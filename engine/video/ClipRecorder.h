// An engine module that records what a render target shows into a clip file: every n-th drawn
// frame, scaled to the clip's size. Adding it starts the recording; the engine's shutdown
// finishes the file.
#pragma once

#include <filesystem>

#include "engine/core/EngineModule.h"
#include "engine/video/VideoEncoder.h"

namespace engine::render {
class RenderTarget;
}

namespace engine::video {

class ClipRecorder final : public EngineModule {
public:
    /// Throws VideoError when the file cannot be started. `target` must outlive the module.
    ClipRecorder(render::RenderTarget& target, const std::filesystem::path& file,
                 const EncoderSettings& settings, int everyNthFrame);

    void EndFrame(Engine& engine) override;
    void Shutdown(Engine& engine) override;

    long pictures() const { return encoder_.pictures(); }

private:
    render::RenderTarget& target_;
    VideoEncoder encoder_;
    int everyNthFrame_;
    long frames_ = 0;
};

}  // namespace engine::video
