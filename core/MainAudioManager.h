// The main menu's sound manager: the named sounds and the menu music.
#pragma once

#include "core/AudioManager.h"

class MainAudioManager : public AudioManager {
public:
    /// The menu music.
    Audio _musicBackground;
    /// The player of the menu music (set up by the scene).
    engine::Ref<engine::audio::AudioSource> _musicAudioSource;
    float _ForceVolumeFactor = 1.0f;

    /// Stops the menu music when the registered manager is the menu's (on entering a level).
    static void StopBackgroundMusic();

    void UpdateMusicVolome(float volome) override;
    /// Scales the menu music by `factor` on top of the music volume.
    void setForceVolumeFactor(float factor);

    void Awake() override;
    void Start() override;
};
