// The sound engine module.
#include "engine/audio/AudioSystem.h"

#include <algorithm>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/audio/SdlMixerDevice.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine::audio {

// Sources enter through Add and leave when BeginFrame finds their reference empty. BeginFrame
// moves each remaining source's playhead, and EndFrame then gathers the voices of the playing ones
// and gives the device the full list.
AudioSystem::AudioSystem(std::unique_ptr<AudioDevice> device) : device_(std::move(device)) {}

std::unique_ptr<AudioSystem> AudioSystem::Headless() {
    return std::make_unique<AudioSystem>(std::make_unique<NullAudioDevice>());
}

std::unique_ptr<AudioSystem> AudioSystem::ForWindow() {
    std::string error;
    if (auto device = SdlMixerDevice::Open(error))
        return std::make_unique<AudioSystem>(std::move(device));
    Log::Warning("No sound device (" + error + "); the game runs silent");
    return Headless();
}

void AudioSystem::Add(AudioSource& source) { sources_.emplace_back(source); }

void AudioSystem::BeginFrame(Engine& engine) {
    // Must come before the loop below, which calls through each reference without testing it.
    std::erase_if(sources_, [](const Ref<AudioSource>& s) { return !s; });
    const double elapsed = engine.clock().unscaledDeltaTime;
    for (const auto& source : sources_) source->Advance(elapsed);
}

void AudioSystem::EndFrame(Engine&) {
    std::vector<Voice> voices;
    // Tested again because a source can go away after BeginFrame has cleared the list.
    for (const auto& source : sources_)
        if (source && source->isPlaying()) voices.push_back(source->voice());
    device_->Submit(voices);
}

// Submit takes the full set of voices, so an empty list ends them all.
void AudioSystem::Shutdown(Engine&) { device_->Submit({}); }

}  // namespace engine::audio
