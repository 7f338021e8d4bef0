// The audio player component: one clip with volume, pitch and looping, played from the start,
// stopped or paused; the audio system advances its time every frame.
#pragma once

#include <cstdint>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Component.h"

namespace engine::audio {

/// How a source is set up before it wakes (so that play-on-wake sees its clip).
struct AudioSourceSettings {
    ClipRef clip;
    float volume = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
    bool playOnAwake = true;
};

class AudioSource : public Component {
public:
    AudioSource() = default;
    explicit AudioSource(const AudioSourceSettings& settings);

    ClipRef clip;
    /// Playback speed factor; also shifts the tone. See EffectivePitch for the range used.
    float pitch = 1.0f;
    bool loop = false;
    /// Starts playing from the start each time the component is enabled.
    bool playOnAwake = true;

    /// 0 (silent) to 1.
    float volume() const { return volume_; }
    /// Clamped to 0..1; a value that is not a number mutes.
    void SetVolume(float volume);

    /// Plays the clip from its start; without a clip nothing plays.
    void Play();
    void Stop();
    /// Holds the playback where it is; UnPause goes on from there.
    void Pause();
    void UnPause();
    bool isPlaying() const { return playing_ && !paused_; }
    /// Position in the clip, seconds of clip time.
    double time() const { return time_; }

    /// The pitch playback uses: a pitch at or below 0 (or not a number) plays at 1, since
    /// reverse play is not supported; others are limited to 1/16..16.
    float EffectivePitch() const;
    /// Seconds one pass of the clip takes at this source's pitch; always finite.
    double PlaybackLength() const;

    /// Moves the playhead by `realSeconds`; a clip that is not looping stops at its end.
    void Advance(double realSeconds);
    /// What the device mixes for this source; only meaningful while isPlaying().
    Voice voice() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void StartVoice();

    float volume_ = 1.0f;
    bool playing_ = false;
    bool paused_ = false;
    double time_ = 0.0;
    std::uint64_t voiceId_ = 0;
};

/// Seconds a clip of `clipSeconds` takes to play once at `pitch`, with the range of
/// AudioSource::EffectivePitch; always finite.
double PlaybackSeconds(double clipSeconds, float pitch);

}  // namespace engine::audio
