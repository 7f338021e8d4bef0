// The sound manager of mission level scenes.
#include "core/MissionAudioManager.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/DataManager.h"
#include "core/GameManager.h"
#include "engine/core/Log.h"
#include "engine/json/NumberText.h"

namespace {

// Runs the music and the driver's voice lines of a level on the three players that Awake creates.
// Music is prepared first by FirsPlayMusicBG, then started and faded in by PlayBackgroundMusic,
// and later raised, replaced or faded out. The volume left on the music source by the preparation
// is the target the fade reads, so that order matters. Voice lines take turns by type, and the
// last one played is kept in storage, so the rotation continues across scene loads.
constexpr const char* kNoMusic = "back ground music not !!!!!!";
constexpr const char* kNoMusicClip = "back ground music not backgroundMusicItem!!!!!!";
constexpr std::string_view kNoLine = "No dialog audio in array with name : ";

// Dereferences the item unchecked, so it needs a music that has passed the checks in PickMusic.
float ItemVolume(const EnvironmentMusic& music) { return music.backgroundMusicItem->volume; }

}  // namespace

// For level 3, "3.1" gives 1, while "4.1", "3" and an empty text give -1, which NextIndex turns
// into the first line.
int DialogRotation::LastIndex(std::string_view item, int levelId) {
    const auto dot = item.find('.');
    if (dot == std::string_view::npos) return -1;
    const auto level = engine::json::ParseInt(item.substr(0, dot));
    const auto index = engine::json::ParseInt(item.substr(dot + 1));
    if (!level || !index || *level != levelId) return -1;
    return *index;
}

int DialogRotation::NextIndex(int last, int count) {
    // With 3 lines, 0 leads to 1 and 2 wraps to 0. A stored 5, left from a longer list, also
    // restarts at 0, so the result is a valid index whenever count is positive.
    return last >= 0 && last < count - 1 ? last + 1 : 0;
}

int DialogRotation::Next(DialogType type, int levelId, int count) {
    const std::string item =
        DataSaving::DataManager::LoadStringData(DialogTypeName(type), false, "");
    return NextIndex(LastIndex(item, levelId), count);
}

void DialogRotation::Store(DialogType type, int levelId, int index) {
    DataSaving::DataManager::SaveStringData(
        DialogTypeName(type), std::to_string(levelId) + "." + std::to_string(index), false);
}

MissionAudioManager* MissionAudioManager::Current() {
    // The cast gives null both when no manager is registered and when another kind is, so callers
    // need one null check.
    return dynamic_cast<MissionAudioManager*>(Instance.Get());
}

void MissionAudioManager::PlayBackgroundMusic() {
    if (LevelHandler::Instance && LevelHandler::Instance->__isFirstShowVideo) return;
    if (MissionAudioManager* mission = Current()) mission->playBackgroundMusic();
}

// The handle is kept so that IncreaseBackgroundMusic can stop the fade before setting the full
// volume.
void MissionAudioManager::playBackgroundMusic() { fadeIn_ = StartCoroutine(FadeIn()); }

engine::Routine MissionAudioManager::FadeIn() {
    co_await engine::NextFrame{};
    // SetUpMusic has left the wanted volume on the source; it must be read before the next line
    // silences it.
    const float target = _bgMusicaudioSource->volume();
    _bgMusicaudioSource->SetVolume(0.0f);
    _bgMusicaudioSource->Play();
    // Each step closes a thousandth of the gap, so the volume never reaches the target by itself
    // and the loop ends within 0.1 of it. For a target of 0.5 that takes about 1,609 steps, or
    // some 161 seconds. A target of 0.1 or less skips the loop and is set at once.
    while (std::abs(_bgMusicaudioSource->volume() - target) > 0.1f) {
        co_await engine::Seconds{0.1};
        const float volume = _bgMusicaudioSource->volume();
        _bgMusicaudioSource->SetVolume(volume + 0.001f * (target - volume));
    }
    _bgMusicaudioSource->SetVolume(target);
}

const EnvironmentMusic* MissionAudioManager::PickMusic(EnvironmentsName environment) {
    std::vector<const EnvironmentMusic*> candidates;
    for (const EnvironmentMusic& m : _environmentMusics)
        if (m.environmentType == environment) candidates.push_back(&m);
    if (candidates.empty()) {
        engine::Log::Error(kNoMusic);
        return nullptr;
    }
    const EnvironmentMusic* pick = candidates[RandomIndex(candidates.size())];
    // Both the item and its clip are checked here because SetUpMusic and ItemVolume use them
    // without checking.
    if (!pick->backgroundMusicItem || !pick->backgroundMusicItem->musicClip) {
        engine::Log::Error(kNoMusicClip);
        return nullptr;
    }
    return pick;
}

void MissionAudioManager::SetUpMusic(const EnvironmentMusic& music) {
    // Stores a copy, which later volume changes read to find the music's own volume. Playback is
    // left to the caller.
    _activeEnMusic = music;
    _bgMusicaudioSource->pitch = music.backgroundMusicItem->pitch;
    _bgMusicaudioSource->SetVolume(musicVolome_ * ItemVolume(music));
    _bgMusicaudioSource->clip = music.backgroundMusicItem->musicClip;
    _bgMusicaudioSource->loop = true;
}

void MissionAudioManager::FirsPlayMusicBG(EnvironmentsName environment) {
    if (const EnvironmentMusic* pick = PickMusic(environment)) SetUpMusic(*pick);
}

void MissionAudioManager::IncreaseBackgroundMusic() {
    // The fade must stop first, or its next step would go on adjusting the volume set below.
    StopCoroutine(fadeIn_);
    if (_activeEnMusic) _bgMusicaudioSource->SetVolume(musicVolome_ * ItemVolume(*_activeEnMusic));
}

void MissionAudioManager::UpdateBackgroundMusic(EnvironmentsName environment) {
    const auto count =
        std::count_if(_environmentMusics.begin(), _environmentMusics.end(),
                      [&](const EnvironmentMusic& m) { return m.environmentType == environment; });
    // The count serves the log only; PickMusic filters the list again and reports an empty result
    // itself.
    if (count > 0)
        engine::Log::Info("back ground music " + std::string(EnvironmentsNameText(environment)) +
                          " : " + std::to_string(count));
    const EnvironmentMusic* pick = PickMusic(environment);
    if (pick == nullptr) return;
    SetUpMusic(*pick);
    // The music and the tuning effect start in the same call on separate sources, so they sound
    // together.
    _bgMusicaudioSource->Play();
    _chaningRadioFXSource->SetVolume(musicVolome_ * _changeFrecuencyFMSound.volume);
    _chaningRadioFXSource->Play();
}

void MissionAudioManager::UpdateMusicVolome(float volume) {
    AudioManager::UpdateMusicVolome(volume);
    // Before any music is set up there is no item volume to scale, so only the radio effect is
    // updated.
    if (_activeEnMusic) {
        const float music = musicVolome_ * ItemVolume(*_activeEnMusic);
        _bgMusicaudioSource->SetVolume(music);
        engine::Log::Info("bg  music volume: " + engine::json::FormatFloat(music));
    }
    _chaningRadioFXSource->SetVolume(musicVolome_ * _changeFrecuencyFMSound.volume);
}

void MissionAudioManager::StopMusicLerp() { StartCoroutine(FadeOutAndStop(_bgMusicaudioSource)); }

// Picks the line now but plays it after the delay. The returned pointer refers to an element of
// _diaogsAudio, so it holds only while that list is unchanged.
const DialogAudio* MissionAudioManager::PlayNextLine(DialogType type, std::optional<float> volume,
                                                     double delay) {
    std::vector<const DialogAudio*> lines;
    for (const DialogAudio& d : _diaogsAudio)
        if (d.dialogType == type) lines.push_back(&d);
    if (lines.empty()) return nullptr;
    // The rotation items belong to the level being played; -1 when none is selected.
    const GameManager* game = GameManager::Instance.Get();
    const int level = game && game->selectedLevel ? game->selectedLevel->levelID : -1;
    // With "3.1" stored and four lines in level 3, this picks index 2, and playing it stores
    // "3.2".
    const int index = DialogRotation::Next(type, level, static_cast<int>(lines.size()));
    const DialogAudio& line = *lines[static_cast<std::size_t>(index)];
    const float lineVolume = volume.value_or(line.volume);
    // The values are captured by copy because the locals are gone when the delayed call runs.
    Invoke("dialog", delay, [this, clip = line.clip, lineVolume, type, level, index] {
        _dialogAudioSource->clip = clip;
        _dialogAudioSource->pitch = 1.0f;
        _dialogAudioSource->SetVolume(lineVolume * soundVolome_);
        _dialogAudioSource->Play();
        // Stored on playing rather than on picking, so a line that never starts does not use up
        // its turn.
        DialogRotation::Store(type, level, index);
    });
    return &line;
}

void MissionAudioManager::playLossDialog(CauseOfLoss causeOfLoss) {
    // Any cause without a case below counts as the driver's death.
    DialogType type = DialogType::DeadDriver;
    switch (causeOfLoss) {
        case CauseOfLoss::DeadPasanger:
            type = DialogType::DeadPassenger;
            break;
        case CauseOfLoss::FailBar:
            type = DialogType::FailBar;
            break;
        case CauseOfLoss::OutOfFuel:
            type = DialogType::OutOfFuel;
            break;
        default:
            break;
    }
    // The bone sound plays at once, a second ahead of the voice line.
    if (type == DialogType::DeadDriver) playSound("Break bone");
    if (!PlayNextLine(type, std::nullopt, 1.0))
        engine::Log::Info(std::string(kNoLine) + std::string(DialogTypeName(type)) + " !!!");
}

void MissionAudioManager::PlayEndMissionDialog() {
    engine::Log::Info("PlayEndMissionDialog");
    // dialogsVolume replaces the line's own volume here, unlike in the loss and start dialogs.
    if (!PlayNextLine(DialogType::EndGame, dialogsVolume, 0.1))
        engine::Log::Info(std::string(kNoLine) + "End Game !!!");
}

void MissionAudioManager::PlayStartDialog() {
    const bool videoShows = LevelHandler::Instance && LevelHandler::Instance->__isFirstShowVideo;
    // The flag covers the wait before the line starts, when isPlaying cannot yet report it;
    // isPlaying covers other lines already sounding.
    if (_startDialogScheduled || _dialogAudioSource->isPlaying() || videoShows) return;
    const DialogAudio* line = PlayNextLine(DialogType::StartGame, std::nullopt, 1.0);
    if (line == nullptr) {
        engine::Log::Info(std::string(kNoLine) + "Start Game !!!");
        return;
    }
    _startDialogScheduled = true;
    const double length = line->clip ? line->clip->length() : 0.0;
    // The extra second matches the delay before the line, so a 3-second clip clears the flag after
    // 4 seconds, about when it ends.
    Invoke("startDialogMark", length + 1.0, [this] { _startDialogScheduled = false; });
}

void MissionAudioManager::Awake() {
    WakeShared();
    Instance = this;
    // The other methods use these three sources without null checks, so they must not run before
    // this.
    const LevelPlayers players = AddLevelPlayers(_changeFrecuencyFMSound);
    _chaningRadioFXSource = players.radio;
    _dialogAudioSource = players.dialog;
    _bgMusicaudioSource = players.music;
}
