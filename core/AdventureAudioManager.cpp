// The sound manager of adventure level scenes.
#include "core/AdventureAudioManager.h"

#include <array>
#include <string>

#include "engine/core/Log.h"

namespace {

// Plays a level's music as a chain of timed steps and its spoken lines on a source of their own.
// Awake starts a random track and schedules playLoopMusic for the end of its clip; each such step
// repeats the track or moves to the next, then schedules its successor. The chain runs until
// StopMusicLerp sets the stop flag and cancels what is pending. These names identify the pending
// calls, so scheduling and cancelling must use the same ones.
constexpr const char* kNextStep = "playLoopMusic";
constexpr const char* kStartTrack = "startTrack";
constexpr double kGapBeforeNextTrack = 1.0;

/// The track's settings, or those of a silent track when it has no music item.
const BackgroundMusicItem& Item(const EnvironmentMusicAdventure& track) {
    static const BackgroundMusicItem kSilent;
    return track.backgroundMusicItem ? *track.backgroundMusicItem : kSilent;
}

std::string_view LossLineName(CauseOfLoss cause) {
    static constexpr std::array<std::string_view, 4> kNames{"Dead driver", "Dead pasanger",
                                                            "Fail bar", "Out of fuel"};
    // The names stand in the order of the enum's values. The unsigned cast turns a negative value
    // into a huge index, so one bounds check covers both ends and yields an empty name.
    const auto index = static_cast<std::size_t>(cause);
    return index < kNames.size() ? kNames[index] : std::string_view{};
}

}  // namespace

// Needs a non-empty track list; callers check that first.
const EnvironmentMusicAdventure& AdventureAudioManager::CurrentTrack() const {
    return _bgMusics[_selectedMusicIndex];
}

void AdventureAudioManager::PlayTrack(float factor) {
    const BackgroundMusicItem& item = Item(CurrentTrack());
    _bgMusicaudioSource->pitch = item.pitch;
    _bgMusicaudioSource->SetVolume(factor * musicVolome_ * item.volume);
    _bgMusicaudioSource->clip = item.musicClip;
    // Repeats are counted by playLoopMusic, so the source itself must not loop.
    _bgMusicaudioSource->loop = false;
    _bgMusicaudioSource->Play();
}

// Counts from the current track, so the index must already be updated. A 30 s clip at pitch 1
// after a 1 s gap gives 31 s; a track without a clip adds no time of its own.
void AdventureAudioManager::ScheduleNextStep(double delay) {
    const BackgroundMusicItem& item = Item(CurrentTrack());
    const double clipSeconds = item.musicClip ? item.musicClip->length() : 0.0;
    // A pitch at or below 0 in the data would make the wait endless; it counts as 1.
    Invoke(kNextStep, delay + engine::audio::PlaybackSeconds(clipSeconds, item.pitch),
           [this] { playLoopMusic(); });
}

void AdventureAudioManager::playLoopMusic() {
    if (isStopedPlay || _bgMusics.empty()) return;
    double delay = 0.0;
    // The count includes the play in progress: with countLoop 2 the first step raises it from 1 to
    // 2 and replays, and the second moves on. A countLoop of 0 or 1 plays the track once.
    if (currentClipCountPlayedLoop < CurrentTrack().countLoop) {
        ++currentClipCountPlayedLoop;
    } else {
        currentClipCountPlayedLoop = 1;
        // Wraps to the first track after the last; a lone track follows itself, still with the
        // radio sound and the gap.
        _selectedMusicIndex = (_selectedMusicIndex + 1) % _bgMusics.size();
        _chaningRadioFXSource->SetVolume(musicVolome_ * _changeFrecuencyFMSound.volume);
        _chaningRadioFXSource->Play();
        delay = kGapBeforeNextTrack;
    }
    if (delay > 0.0)
        Invoke(kStartTrack, delay, [this] { PlayTrack(1.0f); });
    else
        PlayTrack(1.0f);
    ScheduleNextStep(delay);
}

// Sets the full level for the current track, which also ends the effect of the starting factor
// used in Awake.
void AdventureAudioManager::IncreaseBackgroundMusic() {
    if (!_bgMusics.empty())
        _bgMusicaudioSource->SetVolume(musicVolome_ * Item(CurrentTrack()).volume);
}

void AdventureAudioManager::UpdateMusicVolome(float volume) {
    AudioManager::UpdateMusicVolome(volume);
    IncreaseBackgroundMusic();
}

void AdventureAudioManager::StopMusicLerp() {
    // The flag stops any later step, and both names are cancelled because a track start may be
    // waiting in the gap while the following step is already scheduled.
    isStopedPlay = true;
    CancelInvoke(kNextStep);
    CancelInvoke(kStartTrack);
    StartCoroutine(FadeOutAndStop(_bgMusicaudioSource));
}

void AdventureAudioManager::PlayLine(std::string_view name) {
    std::vector<const Audio*> lines;
    for (const Audio& a : _diaogsAudios)
        if (a.name == name) lines.push_back(&a);
    if (lines.empty()) {
        engine::Log::Info("No dialog audio in array with name : " + std::string(name) + " !!!");
        return;
    }
    // Entries may share a name; one of them is picked at random.
    const Audio& line = *lines[RandomIndex(lines.size())];
    // Clip, pitch and volume are copied into the call, while the sound volume is read when the
    // line starts, so a change during the 1 s wait still counts.
    Invoke("dialog", 1.0, [this, clip = line.clip, pitch = line.pitch, volume = line.volume] {
        _dialogAudioSource->clip = clip;
        _dialogAudioSource->pitch = pitch;
        _dialogAudioSource->SetVolume(volume * soundVolome_);
        _dialogAudioSource->Play();
    });
}

void AdventureAudioManager::playLossDialog(CauseOfLoss causeOfLoss) {
    PlayLine(LossLineName(causeOfLoss));
}

void AdventureAudioManager::PlayEndMissionDialog() { PlayLine("End Game"); }

void AdventureAudioManager::Awake() {
    WakeShared();
    Instance = this;
    const LevelPlayers players = AddLevelPlayers(_changeFrecuencyFMSound);
    _chaningRadioFXSource = players.radio;
    _dialogAudioSource = players.dialog;
    _bgMusicaudioSource = players.music;
    // The sources are assigned before this return, so a level without music can still play its
    // dialog lines.
    if (_bgMusics.empty()) return;
    _selectedMusicIndex = RandomIndex(_bgMusics.size());
    // The starting factor applies to this first play only; playLoopMusic passes 1.0 for repeats
    // and later tracks.
    PlayTrack(_musicVolumeAtStart);
    currentClipCountPlayedLoop = 1;
    ScheduleNextStep(0.0);
}
