// The sound engine module: owns the output device and the clip library, advances every audio
// source once a frame on the real-time clock and hands the playing ones to the device.
//
//   engine.AddModule(headless ? AudioSystem::Headless() : AudioSystem::ForWindow());
//
// Add it before the first scene loads: sources register with it when they wake.
#pragma once

#include <memory>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/ClipLibrary.h"
#include "engine/core/EngineModule.h"
#include "engine/core/Object.h"

namespace engine::audio {

class AudioSource;

class AudioSystem final : public EngineModule {
public:
    explicit AudioSystem(std::unique_ptr<AudioDevice> device);

    /// Silent output; sources still keep their playing state and time.
    static std::unique_ptr<AudioSystem> Headless();
    /// Output through SDL_mixer; when no sound device opens, a warning and silent output.
    static std::unique_ptr<AudioSystem> ForWindow();

    ClipLibrary& clips() { return clips_; }
    const ClipLibrary& clips() const { return clips_; }

    /// Called by a source when it wakes.
    void Add(AudioSource& source);

    void BeginFrame(Engine& engine) override;
    void EndFrame(Engine& engine) override;
    void Shutdown(Engine& engine) override;

private:
    std::unique_ptr<AudioDevice> device_;
    ClipLibrary clips_;
    std::vector<Ref<AudioSource>> sources_;
};

}  // namespace engine::audio
