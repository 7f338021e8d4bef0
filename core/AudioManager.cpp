// The scene's sound manager: named sounds and the stored volumes.
#include "core/AudioManager.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "core/DataManager.h"
#include "engine/core/Log.h"
#include "engine/json/NumberText.h"

namespace {

/// A volume from storage or a slider, kept within 0..1; a value that is not a number counts as
/// the default 1.
float Volume01(float volume) { return std::isnan(volume) ? 1.0f : std::clamp(volume, 0.0f, 1.0f); }

std::string MissingSoundText(std::string_view soundName) {
    return "Sound with name : << " + std::string(soundName) + " >> doesn't exist!";
}

}  // namespace

std::string_view DialogTypeName(DialogType type) {
    // Indexed by the enum's value, so both orders must change together: DeadPassenger is 3 and
    // picks the fourth name. A value outside 0..5 makes at() throw std::out_of_range.
    static constexpr std::array<std::string_view, 6> kNames{
        "StartGame", "EndGame", "DeadDriver", "DeadPassenger", "OutOfFuel", "FailBar"};
    return kNames.at(static_cast<std::size_t>(type));
}

std::string_view EnvironmentsNameText(EnvironmentsName name) {
    static constexpr std::array<std::string_view, 6> kNames{"City", "Jungle", "Highland",
                                                            "Farm", "Desert", "Beach"};
    return kNames.at(static_cast<std::size_t>(name));
}

// Goes through the virtual playSound, so a subclass's override is the one that runs.
void AudioManager::PlaySound(std::string_view soundName) {
    if (Instance) Instance->playSound(soundName);
}

void AudioManager::PlayConfirmSound() { PlaySound("Regular btn click"); }

void AudioManager::StopSound(std::string_view soundName) {
    if (Instance) Instance->stopSound(soundName);
}

float AudioManager::SoundVolome() {
    return Instance ? Instance->soundVolome_ : LoadVolume(SUOND_KEY);
}

float AudioManager::MusicVolome() {
    return Instance ? Instance->musicVolome_ : LoadVolume(MUSIC_KEY);
}

void AudioManager::UpdateMusicVolome(float volome) {
    // Clamped before it is logged and stored: 1.3 from a slider is kept as 1. No player is touched
    // here, so music already playing changes only if an override sees to it.
    musicVolome_ = Volume01(volome);
    engine::Log::Info("Music volume : " + engine::json::FormatFloat(musicVolome_));
    SaveMusicVolome();
}

void AudioManager::UpdateSoundVolome(float volome) {
    // A sound already playing keeps its volume; playSound applies the new factor the next time the
    // sound starts.
    soundVolome_ = Volume01(volome);
    SaveSoundVolome();
}

void AudioManager::SaveMusicVolome() {
    // Stored plain; LoadVolume has to read with the same flag, since the encrypted form is a text
    // and not a float.
    DataSaving::DataManager::SaveFloatData(MUSIC_KEY, musicVolome_, false);
}

void AudioManager::SaveSoundVolome() {
    DataSaving::DataManager::SaveFloatData(SUOND_KEY, soundVolome_, false);
}

void AudioManager::playSound(std::string_view soundName) {
    Audio* sound = FindSound(soundName);
    if (sound == nullptr) {
        engine::Log::Warning(MissingSoundText(soundName));
        return;
    }
    // There is no player before WakeShared has run. A sound without canRePlayAtRun is left to
    // finish and this request is dropped, not queued.
    if (!sound->source || (!sound->canRePlayAtRun && sound->source->isPlaying())) return;
    // Computed at each start, so a changed setting takes effect: a sound of 0.8 at a stored volume
    // of 0.5 plays at 0.4.
    sound->source->SetVolume(sound->volume * soundVolome_);
    sound->source->Play();
}

void AudioManager::stopSound(std::string_view soundName) {
    Audio* sound = FindSound(soundName);
    if (sound == nullptr) {
        engine::Log::Error(MissingSoundText(soundName));
        return;
    }
    if (sound->source && sound->source->isPlaying()) sound->source->Stop();
}

void AudioManager::OnDestroy() {
    // A manager destroyed after another has registered must not clear the newer registration.
    if (Instance == this) Instance.Reset();
}

void AudioManager::WakeShared() {
    soundVolome_ = LoadVolume(SUOND_KEY);
    musicVolome_ = LoadVolume(MUSIC_KEY);
    // By reference, because the player is stored in the list's own entry. A sound added after this
    // loop has no player, and playSound passes over it silently.
    for (Audio& sound : _sounds)
        sound.source =
            AddPlayer({sound.clip, sound.volume, sound.pitch, sound.loop, sound.playOnAwake});
}

engine::Ref<engine::audio::AudioSource> AudioManager::AddPlayer(
    const engine::audio::AudioSourceSettings& settings) {
    return gameObject().AddComponent<engine::audio::AudioSource>(settings);
}

AudioManager::LevelPlayers AudioManager::AddLevelPlayers(const Audio& radioSound) {
    LevelPlayers players;
    players.radio = AddPlayer({.clip = radioSound.clip,
                               .volume = radioSound.volume,
                               .pitch = radioSound.pitch,
                               .loop = false,
                               .playOnAwake = false});
    // The dialog and music players start without a clip; one has to be set before they can play
    // anything.
    players.dialog = AddPlayer(
        {.clip = nullptr, .volume = 1.0f, .pitch = 1.0f, .loop = false, .playOnAwake = false});
    players.music = AddPlayer(
        {.clip = nullptr, .volume = 1.0f, .pitch = 1.0f, .loop = false, .playOnAwake = false});
    return players;
}

engine::Routine AudioManager::FadeOutAndStop(engine::Ref<engine::audio::AudioSource> player) {
    // Tested again after each frame, since the player may be destroyed while the routine is
    // suspended.
    while (player) {
        // A fixed step per frame, so the length depends on the frame rate: from 1.0 it takes about
        // 200 frames, a little over 3 seconds at 60 frames a second.
        player->SetVolume(player->volume() - 0.005f);
        if (player->volume() <= 0.0f) {
            player->Stop();
            break;
        }
        co_await engine::NextFrame{};
    }
}

std::size_t AudioManager::RandomIndex(std::size_t count) {
    // Both bounds are inclusive, hence count - 1: a count of 6 gives 0..5. A count of 0 would wrap
    // round to the largest std::size_t.
    return std::uniform_int_distribution<std::size_t>(0, count - 1)(random_);
}

Audio* AudioManager::FindSound(std::string_view soundName) {
    const auto found = std::find_if(_sounds.begin(), _sounds.end(),
                                    [&](const Audio& a) { return a.name == soundName; });
    // Points into _sounds, so it holds only until that vector is changed; use it at once and do
    // not keep it.
    return found != _sounds.end() ? &*found : nullptr;
}

float AudioManager::LoadVolume(std::string_view key) {
    // Asked first because a plain float load gives 0 for a missing key, which would leave a first
    // run silent.
    if (!DataSaving::DataManager::HasData(key)) return 1.0f;
    return Volume01(DataSaving::DataManager::LoadFloatData(key, false));
}
