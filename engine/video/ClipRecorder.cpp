// Reads back the drawn frames into the encoder.
#include "engine/video/ClipRecorder.h"

#include <algorithm>

#include "engine/render/RenderTarget.h"

namespace engine::video {

// Samples the target's frames into the encoder, taking a step below 1 as 1, and finishes the file
// at shutdown.
ClipRecorder::ClipRecorder(render::RenderTarget& target, const std::filesystem::path& file,
                           const EncoderSettings& settings, int everyNthFrame)
    : target_(target), encoder_(file, settings), everyNthFrame_(std::max(everyNthFrame, 1)) {}

void ClipRecorder::EndFrame(Engine&) {
    // With a step of 3, frames 0, 3 and 6 are read back.
    if (frames_++ % everyNthFrame_ == 0)
        encoder_.AddPicture(render::ReadPixels(target_.renderer()));
}

void ClipRecorder::Shutdown(Engine&) { encoder_.Finish(); }

}  // namespace engine::video
