// The car's sounds.
#include "driving/car/CarSoundSystem.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "driving/car/Car.h"
#include "driving/run/LevelHandler.h"
#include "engine/core/Log.h"
#include "garage/GarageManager.h"

namespace {

// Runs the engine, gas and named sounds, each through its own player made in Awake.
// PlayCarEngingWithStart plays the start clip while a coroutine fades the loop in; clearing
// _isStarting then passes the loop to Update, which moves its pitch and volume each frame from the
// motor state and the wheel speed and switches the gas sound. StopCarEngingSound takes the loop
// away from Update and fades it out. Named sounds are looked up by name, and whether they may play
// depends on a run going on.
constexpr const char* kGasLoopCall = "startPlayGazloopSound";
/// Engine loop volume gained per frame while it fades in, and lost per frame fading out.
constexpr float kFadeInStep = 0.01f;
constexpr float kFadeOutStep = 0.1f;
/// Share of the way to the target the engine's pitch and volume move in one frame.
constexpr float kSlow = 0.01f;
constexpr float kFast = 0.05f;
/// Share of the top speed below which the wheel counts as stuck.
constexpr float kStuckShare = 0.2f;

float Toward(float from, float to, float share) { return from + (to - from) * share; }

}  // namespace

void CarSoundSystem::Awake() {
    const float soundVolome = AudioManager::SoundVolome();
    _engineAudioSource = AddPlayer({settings_._carClip, 0.0f, 1.0f, true, false});
    _startAudioSource = AddPlayer({settings_._carStartClip, settings_._startVolume * soundVolome,
                                   settings_._startPitch, false, false});
    _carCS = GetComponent<Car>();
    if (_carCS && !_carCS->wheelJoints.empty()) _wheelJoint = _carCS->wheelJoints.front();
    _deltaPith = settings_._maxPitchCarEngine - settings_._minPitchCarEngine;
    if (_carCS)
        _carMaxSpeed = _carCS->basicMaxSpeed +
                       _carCS->valueForUpgradeSpeed * GarageManager::NumberOfCanUpgradeItems;
    _boxOBadSpeed = kStuckShare * _carMaxSpeed;
    // Only the start clip is tested, so the gas loop player is made exactly when the gas start
    // player is.
    if (settings_.startGazClip) {
        startGazAudioSourse =
            AddPlayer({settings_.startGazClip, settings_.startGazVolume * soundVolome,
                       settings_.startGazPitch, false, false});
        gazLoopAudioSourse =
            AddPlayer({settings_.gazLoopClip, settings_.gazLoopVolume * soundVolome,
                       settings_.gazLoopPitch, true, false});
    }
    for (CarAudio& sound : settings_._audios)
        sound.source =
            AddPlayer({sound.clip, sound.volume, sound.pitch, sound.loop, sound.playOnAwake});
}

// --- Engine -------------------------------------------------------------------------------------

void CarSoundSystem::PlayCarEngingWithStart() {
    const LevelHandler* level = LevelHandler::Instance.Get();
    if (_isEngineSoundPlaying || !level || !level->CanRunGameplay() ||
        AudioManager::SoundVolome() <= 0.0f || level->__isFirstShowVideo)
        return;
    _isEngineSoundPlaying = true;
    // The sound volume may have changed since the car woke.
    _startAudioSource->SetVolume(settings_._startVolume * AudioManager::SoundVolome());
    _startAudioSource->Play();
    _isStarting = true;
    // A fade-out from a recent stop may still be running and would silence the loop started here.
    StopAllCoroutines();
    StartCoroutine(FadeInEngine());
}

engine::Routine CarSoundSystem::FadeInEngine() {
    // Whichever comes first ends the wait: with a delay of 0.5, a start clip of 0.3 s lets the
    // loop in at 0.3.
    while (_startAudioSource->isPlaying() &&
           _startAudioSource->time() < settings_._delayForPlayCarEngineSound)
        co_await engine::NextFrame{};
    // The fade ends where the smoothing takes over: the lowest volume at the sound volume.
    const float target = settings_._minVolumeCarEngine * AudioManager::SoundVolome();
    float volume = 0.0f;
    _engineAudioSource->pitch = settings_._minPitchCarEngine;
    _engineAudioSource->SetVolume(volume);
    _engineAudioSource->Play();
    while (volume < target) {
        co_await engine::NextFrame{};
        volume += kFadeInStep;
        _engineAudioSource->SetVolume(volume);
    }
    // The last step can overshoot: a target of 0.255 is passed at 0.26 and set back here. With the
    // sound volume at 0 the target is 0 and the fade takes no frames.
    _engineAudioSource->SetVolume(target);
    _isStarting = false;
    // Update multiplies the volume by the sound volume, so it carries on from the level the fade
    // reached.
    _targetPitch = settings_._minPitchCarEngine;
    _targetvolume = settings_._minVolumeCarEngine;
}

void CarSoundSystem::StopCarEngingSound() {
    if (!_isEngineSoundPlaying) return;
    engine::Log::Info("Stop sound engine");
    _isEngineSoundPlaying = false;
    // The gas sound belongs to a running engine; left alone, its loop would play on.
    if (isAccelerating) {
        stopGazSound();
        isAccelerating = false;
    }
    // A fade-in still under way would keep raising the volume against the fade-out.
    StopAllCoroutines();
    StartCoroutine(FadeOutEngine());
}

engine::Routine CarSoundSystem::FadeOutEngine() {
    while (true) {
        const float volume = _engineAudioSource->volume() - kFadeOutStep;
        // Tested before it is set, so the player does not get a negative volume: from 0.45 it goes
        // 0.35, 0.25, 0.15, 0.05 and then stops.
        if (volume <= 0.0f) break;
        _engineAudioSource->SetVolume(volume);
        co_await engine::NextFrame{};
    }
    _engineAudioSource->SetVolume(0.0f);
    _engineAudioSource->Stop();
}

void CarSoundSystem::Update() {
    // The fade coroutines own the loop's volume while they run; these flags keep Update from
    // overwriting it.
    if (!_isEngineSoundPlaying || _isStarting) return;
    SmoothEngine();
    const float soundVolome = AudioManager::SoundVolome();
    _engineAudioSource->pitch = _targetPitch;
    _engineAudioSource->SetVolume(_targetvolume * soundVolome);
    if (gazLoopAudioSourse) gazLoopAudioSourse->SetVolume(settings_.gazLoopVolume * soundVolome);
}

void CarSoundSystem::SmoothEngine() {
    const CarSoundSettings& s = settings_;
    if (!_carCS || !_carCS->isUseMotor()) {
        // isAccelerating remembers the gas from the frame before, so the gas sound starts and
        // stops only on a change.
        if (isAccelerating) {
            stopGazSound();
            isAccelerating = false;
        }
        _targetPitch = Toward(_targetPitch, s._minPitchCarEngine, kSlow);
        _targetvolume = Toward(_targetvolume, s._minVolumeCarEngine, kFast);
        return;
    }
    if (!isAccelerating) {
        StartGasSound();
        isAccelerating = true;
    }
    // Absolute, since the wheel may also turn backward. With pitches from 1 to 2 and a top speed
    // of 1000, a wheel at 600 draws the pitch toward 1.6, while one at 100, below the limit of
    // 200, draws it toward 2 and at the faster share.
    const float speed = _wheelJoint ? std::abs(_wheelJoint->jointSpeed()) : 0.0f;
    // A car without a top speed has no share of it to follow.
    if (_carMaxSpeed > 0.0f && speed > _boxOBadSpeed)
        _targetPitch =
            Toward(_targetPitch, s._minPitchCarEngine + speed / _carMaxSpeed * _deltaPith, kSlow);
    else
        _targetPitch = Toward(_targetPitch, s._maxPitchCarEngine, kFast);
    _targetvolume = Toward(_targetvolume, s._maxVolumeCarEngine, kSlow);
}

// --- Gas ----------------------------------------------------------------------------------------

void CarSoundSystem::StartGasSound() {
    if (!startGazAudioSourse) return;
    startGazAudioSourse->SetVolume(settings_.startGazVolume * AudioManager::SoundVolome());
    startGazAudioSourse->Play();
    Invoke(kGasLoopCall, settings_.delayForPlayGazLoopClip, [this] { startPlayGazloopSound(); });
}

void CarSoundSystem::startPlayGazloopSound() {
    if (!gazLoopAudioSourse) return;
    gazLoopAudioSourse->SetVolume(settings_.gazLoopVolume * AudioManager::SoundVolome());
    gazLoopAudioSourse->Play();
}

void CarSoundSystem::stopGazSound() {
    // Letting go of the gas within the delay leaves the loop's start pending; without the cancel
    // it would begin after the stop.
    CancelInvoke(kGasLoopCall);
    if (startGazAudioSourse) startGazAudioSourse->Stop();
    if (gazLoopAudioSourse) gazLoopAudioSourse->Stop();
}

// --- Named sounds -------------------------------------------------------------------------------

void CarSoundSystem::PlaySound(std::string_view SoundName) {
    CarAudio* sound = FindSound(SoundName);
    if (!sound || !sound->source || !MayPlay(*sound)) return;
    // A sound without canRePlayAtRun is left to finish rather than started over.
    if (!sound->canRePlayAtRun && sound->source->isPlaying()) return;
    sound->source->SetVolume(sound->volume * AudioManager::SoundVolome());
    sound->source->Play();
}

void CarSoundSystem::StopSound(std::string_view SoundName) {
    CarAudio* sound = FindSound(SoundName);
    // The same gate as for playing: out of a run this leaves a sound alone unless it may play
    // there. StopAllCarSounds has no such gate.
    if (sound && sound->source && MayPlay(*sound)) sound->source->Stop();
}

void CarSoundSystem::StopAllCarSounds() {
    StopCarEngingSound();
    // StopCarEngingSound returns at once when the engine is off, so the gas is stopped here as
    // well.
    stopGazSound();
    isAccelerating = false;
    for (CarAudio& sound : settings_._audios)
        if (sound.source) sound.source->Stop();
}

bool CarSoundSystem::MayPlay(const CarAudio& sound) {
    const LevelHandler* level = LevelHandler::Instance.Get();
    return (level && level->IsGamePlayRun) || sound.canPlayOutOfGamePlay;
}

CarAudio* CarSoundSystem::FindSound(std::string_view soundName) {
    // The first match wins. The returned pointer goes into settings_._audios, so it holds only
    // while that vector is not resized.
    const auto found = std::find_if(settings_._audios.begin(), settings_._audios.end(),
                                    [&](const CarAudio& sound) { return sound.name == soundName; });
    if (found != settings_._audios.end()) return &*found;
    engine::Log::Warning("Sound with name : << " + std::string(soundName) + " >> doesn't exist!");
    return nullptr;
}

engine::Ref<engine::audio::AudioSource> CarSoundSystem::AddPlayer(
    const engine::audio::AudioSourceSettings& settings) {
    return gameObject().AddComponent<engine::audio::AudioSource>(settings);
}
