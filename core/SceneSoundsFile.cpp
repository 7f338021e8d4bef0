// Reading the level scenes' sound data.
#include "core/SceneSoundsFile.h"

#include <algorithm>
#include <array>
#include <initializer_list>

namespace {

/// A misspelt field would otherwise fall back to its default without a word.
void ExpectFields(const DataFileReader& node, std::initializer_list<std::string_view> allowed) {
    for (const auto& field : node.Keys())
        if (std::find(allowed.begin(), allowed.end(), field.key()) == allowed.end())
            node.Fail(field.key(), "unknown field");
}

float Volume(const DataFileReader& node, std::string_view name) {
    const float volume = node.Number(name, 1.0f);
    if (volume < 0.0f || volume > 1.0f) node.Fail(name, "expected a number from 0 to 1");
    return volume;
}

std::string Name(const DataFileReader& node) {
    std::string name = node.Text("name");
    if (name.empty()) node.Fail("name", "expected a name");
    return name;
}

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
        line.name = Name(entry);
        sounds.dialogs.push_back(std::move(line));
    }
    return sounds;
}

std::vector<Audio> SceneSoundsFile::ReadSounds(const DataFileReader& scene) const {
    std::vector<Audio> sounds;
    for (const DataFileReader& entry : scene.OptionalObjects("sounds")) {
        ExpectFields(entry,
                     {"name", "clip", "volume", "pitch", "loop", "playOnAwake", "canRePlayAtRun"});
        Audio sound = ReadClip(entry);
        sound.name = Name(entry);
        if (std::any_of(sounds.begin(), sounds.end(),
                        [&](const Audio& earlier) { return earlier.name == sound.name; }))
            entry.Fail("name", "'" + sound.name + "' is listed twice");
        sound.loop = entry.Flag("loop", false);
        sound.playOnAwake = entry.Flag("playOnAwake", false);
        sound.canRePlayAtRun = entry.Flag("canRePlayAtRun", false);
        sounds.push_back(std::move(sound));
    }
    return sounds;
}

Audio SceneSoundsFile::ReadClip(const DataFileReader& entry) const {
    Audio sound;
    const std::string clip = entry.Text("clip");
    sound.clip = clips_.Find(clip);
    if (!sound.clip) entry.Fail("clip", "no sound clip named '" + clip + "'");
    sound.volume = Volume(entry, "volume");
    sound.pitch = entry.Has("pitch") ? entry.Positive("pitch") : 1.0f;
    return sound;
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
