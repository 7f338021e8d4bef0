// Sound output through SDL_mixer: the voices are mixed in software (volume, pitch by
// resampling, looping) in the mixer's music hook.
#pragma once

#include <SDL.h>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/audio/AudioDevice.h"

namespace engine::audio {

class SdlMixerDevice final : public AudioDevice {
public:
    /// Opens the default sound device; null with `error` set when it cannot.
    static std::unique_ptr<SdlMixerDevice> Open(std::string& error);
    ~SdlMixerDevice() override;
    SdlMixerDevice(const SdlMixerDevice&) = delete;
    SdlMixerDevice& operator=(const SdlMixerDevice&) = delete;

    void Submit(const std::vector<Voice>& voices) override;

private:
    SdlMixerDevice(int rate, int channels) : rate_(rate), channels_(channels) {}
    static void MixHook(void* self, Uint8* stream, int bytes);
    void Mix(Sint16* out, int frames);

    struct Playing {
        Voice voice;
        double position = 0.0;  // in clip samples
        bool ended = false;
    };

    const int rate_;
    const int channels_;
    std::mutex mutex_;  // guards playing_ between the game thread and the audio thread
    std::vector<Playing> playing_;
    std::vector<float> mixBuffer_;
};

}  // namespace engine::audio
