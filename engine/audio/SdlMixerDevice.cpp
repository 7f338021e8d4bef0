// Sound output through SDL_mixer.
#include "engine/audio/SdlMixerDevice.h"

#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

namespace engine::audio {
namespace {
// Mixes the voices in software from SDL_mixer's music hook, on the audio thread. Submit replaces
// the list of voices from the game thread, carrying over the position of those that go on, and Mix
// moves these positions while it fills the output; both hold the same mutex. The hook keeps a raw
// pointer to the device, so it is installed once the device exists and removed before anything is
// closed.
constexpr int kOutputRate = 44100;
constexpr int kOutputChannels = 2;
constexpr int kChunkFrames = 1024;
}  // namespace

std::unique_ptr<SdlMixerDevice> SdlMixerDevice::Open(std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    if (Mix_OpenAudio(kOutputRate, AUDIO_S16SYS, kOutputChannels, kChunkFrames) != 0) {
        error = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    int rate = 0;
    Uint16 format = 0;
    int channels = 0;
    // The device may open with a rate or channel count other than the one asked for; mixing must
    // use the real ones.
    Mix_QuerySpec(&rate, &format, &channels);
    std::unique_ptr<SdlMixerDevice> device(new SdlMixerDevice(rate, channels));
    Mix_HookMusic(&SdlMixerDevice::MixHook, device.get());
    return device;
}

SdlMixerDevice::~SdlMixerDevice() {
    Mix_HookMusic(nullptr, nullptr);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlMixerDevice::Submit(const std::vector<Voice>& voices) {
    std::vector<Playing> next;
    // Memory is reserved before the lock is taken, to keep the audio thread's wait short.
    next.reserve(voices.size());
    std::lock_guard lock(mutex_);
    for (const Voice& voice : voices) {
        const auto same = std::find_if(playing_.begin(), playing_.end(),
                                       [&](const Playing& p) { return p.voice.id == voice.id; });
        if (same != playing_.end()) {
            // The new volume and pitch apply, but the position stays the mixer's own and
            // startSeconds is ignored. Keeping the ended flag stops a finished clip from sounding
            // again while it is still submitted.
            next.push_back({voice, same->position, same->ended});
        } else {
            // From seconds to clip samples: 0.5 s at 44100 Hz is 22050. A start at or past the end
            // counts as ended, because Mix reads a sample before it checks the position.
            const double start = voice.startSeconds * voice.clip->sampleRate;
            next.push_back(
                {voice, start, start >= static_cast<double>(voice.clip->samples.size())});
        }
    }
    playing_ = std::move(next);
}

void SdlMixerDevice::MixHook(void* self, Uint8* stream, int bytes) {
    auto& device = *static_cast<SdlMixerDevice*>(self);
    // For stereo, 4096 bytes / 2 bytes / 2 channels = 1024 frames.
    const int frames = bytes / static_cast<int>(sizeof(Sint16)) / device.channels_;
    device.Mix(reinterpret_cast<Sint16*>(stream), frames);
}

void SdlMixerDevice::Mix(Sint16* out, int frames) {
    std::lock_guard lock(mutex_);
    mixBuffer_.assign(static_cast<std::size_t>(frames), 0.0f);
    for (Playing& p : playing_) {
        const std::vector<float>& samples = p.voice.clip->samples;
        const double count = static_cast<double>(samples.size());
        // Clip samples per output frame: a 22050 Hz clip at pitch 2 on a 44100 Hz device moves by
        // 1.
        const double step = p.voice.pitch * p.voice.clip->sampleRate / rate_;
        for (int f = 0; f < frames && !p.ended && count > 0; ++f) {
            const auto index = static_cast<std::size_t>(p.position);
            const double fraction = p.position - static_cast<double>(index);
            // The neighbour to blend with: a loop wraps to its first sample, while a single pass
            // repeats its last.
            const std::size_t after =
                index + 1 < samples.size() ? index + 1 : (p.voice.loop ? 0 : index);
            const double value = samples[index] + (samples[after] - samples[index]) * fraction;
            mixBuffer_[static_cast<std::size_t>(f)] += static_cast<float>(value * p.voice.volume);
            p.position += step;
            // A step can be longer than a very short clip, so the wrap uses a remainder, not one
            // subtraction.
            if (p.position >= count) {
                if (p.voice.loop)
                    p.position = std::fmod(p.position, count);
                else
                    p.ended = true;
            }
        }
    }
    for (int f = 0; f < frames; ++f) {
        // Limited only after all voices are summed, since together they can pass full scale.
        const float clamped = std::clamp(mixBuffer_[static_cast<std::size_t>(f)], -1.0f, 1.0f);
        const auto sample = static_cast<Sint16>(clamped * 32767.0f);
        for (int c = 0; c < channels_; ++c) out[f * channels_ + c] = sample;
    }
}

}  // namespace engine::audio
