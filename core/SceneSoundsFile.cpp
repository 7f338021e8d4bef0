// Reading the level scenes' sound data.
#include "core/SceneSoundsFile.h"

#include <algorithm>
#include <array>

#include "core/SoundFields.h"

namespace {

using SoundFields::ExpectFields;
using SoundFields::Volume;

/// The six names of `Enum` in value order, for DataFileReader::Choice.
template <typename Enum, std::string_view (*NameOf)(Enum)>
const std::array<std::string_view, 6>& Names() {
    static const std::array<std::string_view, 6> names = [] {
        std::array<std::string_view, 6> all;
        for (std::size_t i = 0; i < all.size(); ++i) all[i] = NameOf(static_cast<Enum>(i));
        return all;
    }();
    return names;
}

EnvironmentsName Environment(const DataFileReader& entry) {
    return static_cast<EnvironmentsName>(
        entry.Choice("environment", Names<EnvironmentsName, &EnvironmentsNameText>()));
}

DialogType Type(const DataFileReader& entry) {
    return static_cast<DialogType>(entry.Choice("type", Names<DialogType, &DialogTypeName>()));
}

}  // namespace

SceneSounds SceneSoundsFile::Read(const std::filesystem::path& file) const {
    const DataFileReader::Json json = DataFileReader::ReadFile(file);
    const DataFileReader top(json, file.string());
    ExpectFields(top, {"mission", "adventure"});
    return {ReadMission(top.Child("mission")), ReadAdventure(top.Child("adventure"))};
}

MissionSounds SceneSoundsFile::ReadMission(const DataFileReader& scene) const {
    ExpectFields(scene, {"sounds", "environmentMusics", "radioTuning", "dialogsVolume", "dialogs"});
    MissionSounds sounds;
    sounds.sounds = ReadSounds(scene);
    for (const DataFileReader& entry : scene.OptionalObjects("environmentMusics")) {
        ExpectFields(entry, {"environment", "clip", "volume", "pitch"});
        sounds.environmentMusics.push_back({Environment(entry), ReadMusic(entry)});
    }
    sounds.radioTuning = ReadRadio(scene);
    sounds.dialogsVolume = Volume(scene, "dialogsVolume");
    for (const DataFileReader& entry : scene.OptionalObjects("dialogs")) {
        ExpectFields(entry, {"type", "clip", "volume"});
        const Audio line = ReadClip(entry);
        const DialogType type = Type(entry);
        // Labelled like "DeadDriver 2": the type and its number among the type's lines.
        const auto number =
            1 + std::count_if(sounds.dialogs.begin(), sounds.dialogs.end(),
                              [&](const DialogAudio& d) { return d.dialogType == type; });
        sounds.dialogs.push_back({std::string(DialogTypeName(type)) + " " + std::to_string(number),
                                  type, line.clip, line.volume});
    }
    return sounds;
}

AdventureSounds SceneSoundsFile::ReadAdventure(const DataFileReader& scene) const {
    ExpectFields(scene, {"sounds", "musicVolumeAtStart", "tracks", "radioTuning", "dialogs"});
    AdventureSounds sounds;
    sounds.sounds = ReadSounds(scene);
    sounds.musicVolumeAtStart = Volume(scene, "musicVolumeAtStart");
    for (const DataFileReader& entry : scene.OptionalObjects("tracks")) {
        ExpectFields(entry, {"environment", "clip", "volume", "pitch", "countLoop"});
        const int countLoop = entry.Int("countLoop", 3);
        if (countLoop < 1) entry.Fail("countLoop", "expected 1 or more");
        sounds.tracks.push_back({Environment(entry), ReadMusic(entry), countLoop});
    }
    sounds.radioTuning = ReadRadio(scene);
    for (const DataFileReader& entry : scene.OptionalObjects("dialogs")) {
        ExpectFields(entry, {"name", "clip", "volume", "pitch"});
        Audio line = ReadClip(entry);
        line.name = SoundFields::Name(entry);
        sounds.dialogs.push_back(std::move(line));
    }
    return sounds;
}

std::vector<Audio> SceneSoundsFile::ReadSounds(const DataFileReader& scene) const {
    std::vector<Audio> sounds;
    for (const DataFileReader& entry : scene.OptionalObjects("sounds")) {
        ExpectFields(entry,
                     {"name", "clip", "volume", "pitch", "loop", "playOnAwake", "canRePlayAtRun"});
        Audio sound = SoundFields::NamedSound(entry, clips_);
        SoundFields::RejectRepeatedName(entry, sound, sounds);
        sounds.push_back(std::move(sound));
    }
    return sounds;
}

Audio SceneSoundsFile::ReadClip(const DataFileReader& entry) const {
    return SoundFields::Clip(entry, clips_);
}

Audio SceneSoundsFile::ReadRadio(const DataFileReader& scene) const {
    const DataFileReader radio = scene.Child("radioTuning");
    ExpectFields(radio, {"clip", "volume", "pitch"});
    return ReadClip(radio);
}

std::shared_ptr<const BackgroundMusicItem> SceneSoundsFile::ReadMusic(
    const DataFileReader& entry) const {
    const Audio music = ReadClip(entry);
    return std::make_shared<const BackgroundMusicItem>(
        BackgroundMusicItem{music.volume, music.pitch, music.clip});
}
