// The sound manager of mission level scenes: the environment music with its fades and the
// driver's voice lines in rotation.
#pragma once

#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "core/AudioManager.h"
#include "driving/run/LevelHandler.h"

/// Which voice line of a type plays next. Each type's rotation item holds "levelId.index" of
/// the last line played.
class DialogRotation {
public:
    /// The index stored in `item` for `levelId`; -1 when it is empty, of another level or not
    /// two whole numbers joined by ".".
    static int LastIndex(std::string_view item, int levelId);
    /// The index after `last` among `count` lines, wrapping to 0.
    static int NextIndex(int last, int count);
    /// The next index of `type` in `levelId`, from storage.
    static int Next(DialogType type, int levelId, int count);
    static void Store(DialogType type, int levelId, int index);
};

class MissionAudioManager : public AudioManager {
public:
    std::vector<EnvironmentMusic> _environmentMusics;
    float dialogsVolume = 1.0f;
    std::vector<DialogAudio> _diaogsAudio;
    /// The radio tuning effect played when the music changes.
    Audio _changeFrecuencyFMSound;

    engine::Ref<engine::audio::AudioSource> _chaningRadioFXSource;
    engine::Ref<engine::audio::AudioSource> _dialogAudioSource;
    engine::Ref<engine::audio::AudioSource> _bgMusicaudioSource;

    /// The scene's sound manager when it is a mission one; null otherwise.
    static MissionAudioManager* Current();
    /// Starts the registered mission manager's music fade-in, unless the intro video shows.
    static void PlayBackgroundMusic();
    /// Starts the music picked for the level faint and raises it very slowly.
    void playBackgroundMusic();
    /// Picks the music of the first environment and prepares it without playing.
    void FirsPlayMusicBG(EnvironmentsName environment);
    /// The run started: the music at full volume at once.
    void IncreaseBackgroundMusic();
    /// The backdrop changed: a music of the new environment plays at once, after the radio effect.
    void UpdateBackgroundMusic(EnvironmentsName environment);
    void UpdateMusicVolome(float volume) override;
    /// Fades the music out and stops it (end and loss of a run).
    void StopMusicLerp();

    void playLossDialog(CauseOfLoss causeOfLoss);
    void PlayEndMissionDialog();
    void PlayStartDialog();

    void Awake() override;

private:
    /// A random music of the environment; null (and logged) when there is none with a clip.
    const EnvironmentMusic* PickMusic(EnvironmentsName environment);
    void SetUpMusic(const EnvironmentMusic& music);
    engine::Routine FadeIn();
    /// Schedules the next line of `type` after `delay` s at `volume` (the line's own when
    /// none) × the sound volume; null when the type has no line, else the line.
    const DialogAudio* PlayNextLine(DialogType type, std::optional<float> volume, double delay);

    std::optional<EnvironmentMusic> _activeEnMusic;
    bool _startDialogScheduled = false;
    engine::RoutineHandle fadeIn_;
};
