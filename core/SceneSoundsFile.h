// Reading the scenes' sound data (data/sounds/managers/scenes.json): the named sounds, music,
// radio effect and voice lines the main menu's and each kind of level scene's sound manager is
// set up with.
#pragma once

#include <filesystem>
#include <vector>

#include "core/AdventureAudioManager.h"
#include "core/MainAudioManager.h"
#include "core/MissionAudioManager.h"
#include "engine/audio/ClipLibrary.h"
#include "engine/data/DataFileReader.h"

/// What the main menu's sound manager holds.
struct MainMenuSounds {
    std::vector<Audio> sounds;
    Audio music;
};

/// What the sound manager of a mission scene (taxi, freight, test drive) holds.
struct MissionSounds {
    std::vector<Audio> sounds;
    std::vector<EnvironmentMusic> environmentMusics;
    Audio radioTuning;
    float dialogsVolume = 1.0f;  ///< 0..1
    std::vector<DialogAudio> dialogs;
};

/// What the sound manager of an adventure scene holds.
struct AdventureSounds {
    std::vector<Audio> sounds;
    float musicVolumeAtStart = 1.0f;  ///< 0..1
    std::vector<EnvironmentMusicAdventure> tracks;
    Audio radioTuning;
    std::vector<Audio> dialogs;
};

struct SceneSounds {
    MainMenuSounds mainMenu;
    MissionSounds mission;
    AdventureSounds adventure;
};

/// Reads and checks the file; every clip it names must be in the clip library.
class SceneSoundsFile {
public:
    explicit SceneSoundsFile(const engine::audio::ClipLibrary& clips) : clips_(clips) {}

    /// Throws engine::data::DataFileError naming the file and the field.
    SceneSounds Read(const std::filesystem::path& file) const;

private:
    MainMenuSounds ReadMainMenu(const engine::data::DataFileReader& scene) const;
    MissionSounds ReadMission(const engine::data::DataFileReader& scene) const;
    AdventureSounds ReadAdventure(const engine::data::DataFileReader& scene) const;
    /// The scene's "sounds"; a name listed twice is an error, since only the first would play.
    std::vector<Audio> ReadSounds(const engine::data::DataFileReader& scene) const;
    /// An entry's "clip", "volume" (0..1, default 1) and "pitch" (above 0, default 1).
    Audio ReadClip(const engine::data::DataFileReader& entry) const;
    /// The scene's "radioTuning" effect.
    Audio ReadRadio(const engine::data::DataFileReader& scene) const;
    std::shared_ptr<const BackgroundMusicItem> ReadMusic(
        const engine::data::DataFileReader& entry) const;

    const engine::audio::ClipLibrary& clips_;
};
