// The output backends of the audio system: what one playing source hands the device, and the
// silent device used headless.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine::audio {

/// One playing source as the device mixes it. A new id means a new start at `startSeconds`.
struct Voice {
    std::uint64_t id = 0;
    ClipRef clip;
    double startSeconds = 0.0;
    float volume = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
};

class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    /// The voices to mix from now on; voices missing from the list fall silent.
    virtual void Submit(const std::vector<Voice>& voices) = 0;
};

/// Plays nothing; playing state and time are kept by the sources whatever the device.
class NullAudioDevice final : public AudioDevice {
public:
    void Submit(const std::vector<Voice>&) override {}
};

}  // namespace engine::audio
