// Sound file decoding: SDL_mixer decodes into the open device's format, SDL converts that to
// the synthesiser's.
#include "engine/audio/SoundDecoder.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstring>
#include <memory>

#include "engine/audio/Synth.h"

namespace engine::audio {
namespace {

/// Keeps the mixer open while it lives: the sound device's, or one on the silent driver.
class OpenMixer {
public:
    OpenMixer() {
        Mix_Init(MIX_INIT_OGG);
        if (Mix_QuerySpec(nullptr, nullptr, nullptr) != 0) return;
        const char* const hint = SDL_GetHint(SDL_HINT_AUDIODRIVER);
        const std::string driver = hint ? hint : "";
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
            ownsAudio_ = true;
            ownsMixer_ = Mix_OpenAudio(kSynthSampleRate, AUDIO_F32SYS, 1, 1024) == 0;
        }
        SDL_SetHint(SDL_HINT_AUDIODRIVER, hint ? driver.c_str() : nullptr);
    }
    ~OpenMixer() {
        if (ownsMixer_) Mix_CloseAudio();
        if (ownsAudio_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    OpenMixer(const OpenMixer&) = delete;
    OpenMixer& operator=(const OpenMixer&) = delete;

private:
    bool ownsAudio_ = false;
    bool ownsMixer_ = false;
};

/// The chunk's samples (in the mixer's format) as mono floats at the synthesiser's rate.
std::optional<std::vector<float>> Convert(const Mix_Chunk& chunk, std::string& error) {
    int rate = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&rate, &format, &channels);
    const std::unique_ptr<SDL_AudioStream, decltype(&SDL_FreeAudioStream)> stream(
        SDL_NewAudioStream(format, static_cast<Uint8>(channels), rate, AUDIO_F32SYS, 1,
                           kSynthSampleRate),
        &SDL_FreeAudioStream);
    if (!stream ||
        SDL_AudioStreamPut(stream.get(), chunk.abuf, static_cast<int>(chunk.alen)) != 0 ||
        SDL_AudioStreamFlush(stream.get()) != 0) {
        error = SDL_GetError();
        return std::nullopt;
    }
    std::vector<float> samples(static_cast<std::size_t>(SDL_AudioStreamAvailable(stream.get())) /
                               sizeof(float));
    SDL_AudioStreamGet(stream.get(), samples.data(),
                       static_cast<int>(samples.size() * sizeof(float)));
    return samples;
}

}  // namespace

std::optional<AudioClip> DecodeSound(std::span<const std::byte> bytes, std::string name,
                                     std::string& error) {
    const OpenMixer mixer;
    if (Mix_QuerySpec(nullptr, nullptr, nullptr) == 0) {
        error = std::string("no mixer to decode with (") + Mix_GetError() + ")";
        return std::nullopt;
    }
    // Closed here, not by the mixer: it leaves the stream open when no decoder knows the bytes.
    const std::unique_ptr<SDL_RWops, decltype(&SDL_RWclose)> stream(
        SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), &SDL_RWclose);
    const std::unique_ptr<Mix_Chunk, decltype(&Mix_FreeChunk)> chunk(
        stream ? Mix_LoadWAV_RW(stream.get(), 0) : nullptr, &Mix_FreeChunk);
    if (!chunk) {
        error = Mix_GetError();
        return std::nullopt;
    }
    auto samples = Convert(*chunk, error);
    if (!samples) return std::nullopt;
    return AudioClip{std::move(name), kSynthSampleRate, std::move(*samples)};
}

}  // namespace engine::audio
