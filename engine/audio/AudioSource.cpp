// The audio player component.
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"

namespace engine::audio {
namespace {
// Keeps a source's playing state and its position in clip seconds, whatever the device does. Play
// starts at 0 under a new voice id, Advance moves the position by real time and pitch, and voice()
// packs the current state for the device.
constexpr float kMinPitch = 1.0f / 16;
constexpr float kMaxPitch = 16.0f;

// Zero, negative and non-finite pitches play at normal speed; others are clamped, so 40 becomes
// 16. The result is never 0, so PlaybackSeconds can divide by it.
float UsablePitch(float pitch) {
    if (!std::isfinite(pitch) || pitch <= 0.0f) return 1.0f;
    return std::clamp(pitch, kMinPitch, kMaxPitch);
}

std::uint64_t NextVoiceId() {
    // The first id handed out is 1, leaving 0 for a voice not yet started.
    static std::atomic<std::uint64_t> next{0};
    return ++next;
}
}  // namespace

double PlaybackSeconds(double clipSeconds, float pitch) { return clipSeconds / UsablePitch(pitch); }

AudioSource::AudioSource(const AudioSourceSettings& settings)
    : clip(settings.clip),
      pitch(settings.pitch),
      loop(settings.loop),
      playOnAwake(settings.playOnAwake) {
    SetVolume(settings.volume);
}

void AudioSource::SetVolume(float volume) {
    // NaN is caught first because std::clamp would let it through.
    volume_ = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
}

void AudioSource::Play() {
    time_ = 0.0;
    paused_ = false;
    playing_ = clip != nullptr;
    if (playing_) StartVoice();
}

void AudioSource::Stop() {
    playing_ = false;
    paused_ = false;
    time_ = 0.0;
}

void AudioSource::Pause() {
    if (playing_) paused_ = true;
}

void AudioSource::UnPause() {
    if (!paused_) return;
    paused_ = false;
    // A new id makes the device start again, at the kept time_.
    StartVoice();
}

float AudioSource::EffectivePitch() const { return UsablePitch(pitch); }

double AudioSource::PlaybackLength() const {
    return clip ? PlaybackSeconds(clip->length(), pitch) : 0.0;
}

void AudioSource::Advance(double realSeconds) {
    if (!isPlaying()) return;
    if (!clip) {
        Stop();
        return;
    }
    time_ += realSeconds * EffectivePitch();
    const double length = clip->length();
    if (time_ < length) return;
    // A 2-second clip at 2.3 wraps to 0.3, keeping the overshoot. An empty clip stops even when
    // looping, as fmod by 0 gives NaN.
    if (loop && length > 0.0)
        time_ = std::fmod(time_, length);
    else
        Stop();
}

Voice AudioSource::voice() const {
    return Voice{voiceId_, clip, time_, volume_, EffectivePitch(), loop};
}

void AudioSource::Awake() {
    if (auto* system = engine().GetModule<AudioSystem>()) system->Add(*this);
}

void AudioSource::OnEnable() {
    if (playOnAwake) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::StartVoice() { voiceId_ = NextVoiceId(); }

}  // namespace engine::audio
