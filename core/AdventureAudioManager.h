// The sound manager of adventure level scenes: a playlist of environment tracks, each played a
// number of times, with the radio effect between tracks; random voice lines by name.
#pragma once

#include <string_view>
#include <vector>

#include "core/AudioManager.h"
#include "driving/run/LevelHandler.h"

struct EnvironmentMusicAdventure {
    EnvironmentsName environmentType = EnvironmentsName::City;
    std::shared_ptr<const BackgroundMusicItem> backgroundMusicItem;
    /// Times the track plays before the next one.
    int countLoop = 3;
};

class AdventureAudioManager : public AudioManager {
public:
    /// Factor of the first track's volume until the run starts, 0..1.
    float _musicVolumeAtStart = 1.0f;
    std::vector<EnvironmentMusicAdventure> _bgMusics;
    /// Voice lines, by the names "Dead driver", "Dead pasanger", "Fail bar", "Out of fuel",
    /// "End Game".
    std::vector<Audio> _diaogsAudios;
    Audio _changeFrecuencyFMSound;

    engine::Ref<engine::audio::AudioSource> _chaningRadioFXSource;
    engine::Ref<engine::audio::AudioSource> _dialogAudioSource;
    engine::Ref<engine::audio::AudioSource> _bgMusicaudioSource;

    /// The run started: the current track at full volume.
    void IncreaseBackgroundMusic();
    void UpdateMusicVolome(float volume) override;
    /// Fades the music out and ends the playlist (loss of a run).
    void StopMusicLerp();
    /// The next playlist step: the track again, or the radio effect and the next track.
    void playLoopMusic();

    void playLossDialog(CauseOfLoss causeOfLoss);
    void PlayEndMissionDialog();

    void Awake() override;

private:
    const EnvironmentMusicAdventure& CurrentTrack() const;
    /// Plays the current track once at `factor` × the music volume × its volume.
    void PlayTrack(float factor);
    /// Schedules the next step after `delay` + one pass of the current track.
    void ScheduleNextStep(double delay);
    void PlayLine(std::string_view name);

    std::size_t _selectedMusicIndex = 0;
    int currentClipCountPlayedLoop = 0;
    bool isStopedPlay = false;
};
