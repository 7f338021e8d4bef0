// The car's sounds: the engine start clip and the engine loop following the gas pedal and the
// driven wheel, the gas sound, and the car's own named sounds (brakes, hits, nitro, rope, horn).
#pragma once

#include <string_view>
#include <utility>
#include <vector>

#include "core/AudioManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/physics/Joints2D.h"
#include "engine/time/Routine.h"

class Car;

/// A named car sound.
struct CarAudio : Audio {
    /// May play while no run is going (the horn in the garage).
    bool canPlayOutOfGamePlay = false;
};

/// The values a car's sounds are set up with (from the car sounds file).
struct CarSoundSettings {
    float _minPitchCarEngine = 1.0f;
    float _maxPitchCarEngine = 1.0f;
    /// Engine loop volumes, 0..1, before the sound volume.
    float _minVolumeCarEngine = 0.5f;
    float _maxVolumeCarEngine = 1.0f;
    engine::audio::ClipRef _carClip;       ///< engine loop
    engine::audio::ClipRef _carStartClip;  ///< engine start
    float _startVolume = 1.0f;
    float _startPitch = 1.0f;
    /// Seconds of the start clip played before the engine loop comes in.
    float _delayForPlayCarEngineSound = 0.5f;
    /// Without it the car has no gas sound.
    engine::audio::ClipRef startGazClip;
    float startGazVolume = 1.0f;
    float startGazPitch = 1.0f;
    /// Seconds from the gas start clip to the gas loop.
    float delayForPlayGazLoopClip = 0.0f;
    engine::audio::ClipRef gazLoopClip;
    float gazLoopVolume = 1.0f;
    float gazLoopPitch = 1.0f;
    std::vector<CarAudio> _audios;
};

class CarSoundSystem : public engine::Component {
public:
    explicit CarSoundSystem(CarSoundSettings settings = {}) : settings_(std::move(settings)) {}

    /// Engine loop pitch and volume now, smoothed every frame (volume before the sound volume).
    float _targetPitch = 1.0f;
    float _targetvolume = 0.0f;
    /// The start clip plays and the loop fades in; the loop is not smoothed yet.
    bool _isStarting = true;
    /// The gas sound is on.
    bool isAccelerating = false;
    bool _isEngineSoundPlaying = false;
    /// Wheel spin of the car's top motor speed with every motor upgrade, degrees a second.
    float _carMaxSpeed = 0.0f;
    /// Wheel spin below which the gas revs the engine toward its highest pitch.
    float _boxOBadSpeed = 0.0f;
    engine::Ref<engine::audio::AudioSource> _engineAudioSource;
    engine::Ref<engine::audio::AudioSource> _startAudioSource;
    /// Made only for a car with a gas start clip.
    engine::Ref<engine::audio::AudioSource> startGazAudioSourse;
    engine::Ref<engine::audio::AudioSource> gazLoopAudioSourse;

    const CarSoundSettings& settings() const { return settings_; }
    /// The named sounds, each with its player once awake.
    const std::vector<CarAudio>& CarSounds() const { return settings_._audios; }

    /// Start clip, then the engine loop fading in; nothing while the run may not start yet,
    /// with the sound volume at 0 or during the intro video.
    void PlayCarEngingWithStart();
    /// Fades the engine out.
    void StopCarEngingSound();
    void StartGasSound();
    void startPlayGazloopSound();
    void stopGazSound();
    /// Plays the named sound during a run, or out of one when it is allowed to.
    void PlaySound(std::string_view SoundName);
    void StopSound(std::string_view SoundName);
    /// Engine fading out, gas off, every named sound stopped.
    void StopAllCarSounds();

    void Awake() override;
    void Update() override;

private:
    engine::Ref<engine::audio::AudioSource> AddPlayer(
        const engine::audio::AudioSourceSettings& settings);
    CarAudio* FindSound(std::string_view soundName);
    /// A sound may play or stop: during a run, or always when it may play out of one.
    static bool MayPlay(const CarAudio& sound);
    /// Moves the engine loop's pitch and volume toward where the gas and the wheel take it.
    void SmoothEngine();
    engine::Routine FadeInEngine();
    engine::Routine FadeOutEngine();

    CarSoundSettings settings_;
    float _deltaPith = 0.0f;
    engine::Ref<Car> _carCS;
    /// The first driven wheel.
    engine::Ref<engine::WheelJoint2D> _wheelJoint;
};
