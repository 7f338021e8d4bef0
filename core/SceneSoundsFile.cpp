// Reading the scenes' sound data.
#include "core/SceneSoundsFile.h"

#include <algorithm>
#include <array>

#include "core/SoundFields.h"

namespace {

using engine::data::DataFileReader;
using SoundFields::Volume;

/// Most plays of one adventure track before the next: more is a typing mistake.
constexpr int kMostLoops = 1000;

/// The six names of `Enum` in value order, for DataFileReader::Choice.
template <typename Enum, std::string_view (*NameOf)(Enum)>
const std::array<std::string_view, 6>& Names() {
    // Built on the first call and then reused. Each pair of enum and name function has an array of
    // its own.
    static const std::array<std::string_view, 6> names = [] {
        std::array<std::string_view, 6> all;
        // Position i holds the name of value i, which needs enum values running from 0 to 5
        // without gaps. A further value could not be chosen in the file until the array grows.
        for (std::size_t i = 0; i < all.size(); ++i) all[i] = NameOf(static_cast<Enum>(i));
        return all;
    }();
    return names;
}

// Choice gives the position of the matched name, and Names is in value order, so the position is
// the enum value: the third name gives value 2.
EnvironmentsName Environment(const DataFileReader& entry) {
    return static_cast<EnvironmentsName>(
        entry.Choice("environment", Names<EnvironmentsName, &EnvironmentsNameText>()));
}

// Converts by position as Environment does, with the dialog type names.
DialogType Type(const DataFileReader& entry) {
    return static_cast<DialogType>(entry.Choice("type", Names<DialogType, &DialogTypeName>()));
}

}  // namespace

// A braced list is evaluated in written order, so the main menu is read first, then the mission
// and the adventure. With errors in several sections, the earliest one ends the read.
SceneSounds SceneSoundsFile::Read(const std::filesystem::path& file) const {
    return engine::data::ReadDataFile(file, [this](const DataFileReader& top) {
        return SceneSounds{ReadMainMenu(top.Child("mainMenu")), ReadMission(top.Child("mission")),
                           ReadAdventure(top.Child("adventure"))};
    });
}

// The named sounds are a list in the scene's own node, while the music is a single child object.
MainMenuSounds SceneSoundsFile::ReadMainMenu(const DataFileReader& scene) const {
    return MainMenuSounds{ReadSounds(scene), ReadClip(scene.Child("music"))};
}

MissionSounds SceneSoundsFile::ReadMission(const DataFileReader& scene) const {
    MissionSounds sounds;
    sounds.sounds = ReadSounds(scene);
    // Environments are not checked for repeats: two entries for the same one are both kept, in
    // file order.
    for (const DataFileReader& entry : scene.OptionalObjects("environmentMusics")) {
        sounds.environmentMusics.push_back({Environment(entry), ReadMusic(entry)});
    }
    sounds.radioTuning = ReadRadio(scene);
    sounds.dialogsVolume = Volume(scene, "dialogsVolume");
    for (const DataFileReader& entry : scene.OptionalObjects("dialogs")) {
        const Audio line = ReadClip(entry);
        const DialogType type = Type(entry);
        // Labelled like "DeadDriver 2": the type and its number among the type's lines.
        const auto number =
            1 + std::count_if(sounds.dialogs.begin(), sounds.dialogs.end(),
                              [&](const DialogAudio& d) { return d.dialogType == type; });
        // The line is not yet in the list when it is counted, hence the added 1. After lines of
        // types A, B and A, another A finds two and gets number 3. Reordering lines of one type in
        // the file therefore changes their labels.
        sounds.dialogs.push_back({std::string(DialogTypeName(type)) + " " + std::to_string(number),
                                  type, line.clip, line.volume});
    }
    return sounds;
}

AdventureSounds SceneSoundsFile::ReadAdventure(const DataFileReader& scene) const {
    AdventureSounds sounds;
    sounds.sounds = ReadSounds(scene);
    sounds.musicVolumeAtStart = Volume(scene, "musicVolumeAtStart");
    for (const DataFileReader& entry : scene.OptionalObjects("tracks")) {
        // Must lie between 1 and kMostLoops; a track that gives no count gets 3.
        const int countLoop = entry.IntWithin("countLoop", 1, kMostLoops, 3);
        sounds.tracks.push_back({Environment(entry), ReadMusic(entry), countLoop});
    }
    sounds.radioTuning = ReadRadio(scene);
    for (const DataFileReader& entry : scene.OptionalObjects("dialogs")) {
        // ReadClip sets no name, so it is taken from the entry here. Adventure lines carry a name
        // from the file, where mission lines get a label made from their type.
        Audio line = ReadClip(entry);
        line.name = entry.Name("name");
        sounds.dialogs.push_back(std::move(line));
    }
    return sounds;
}

std::vector<Audio> SceneSoundsFile::ReadSounds(const DataFileReader& scene) const {
    std::vector<Audio> sounds;
    for (const DataFileReader& entry : scene.OptionalObjects("sounds")) {
        Audio sound = SoundFields::NamedSound(entry, clips_);
        // Compared with the sounds read so far, before this one joins them. The error thus falls
        // on the second of two equal names, and a sound never meets itself.
        SoundFields::RejectRepeatedName(entry, sound, sounds);
        sounds.push_back(std::move(sound));
    }
    return sounds;
}

Audio SceneSoundsFile::ReadClip(const DataFileReader& entry) const {
    return SoundFields::Clip(entry, clips_);
}

// The effect is a single object read as a plain clip, so it has no name or flags of its own.
Audio SceneSoundsFile::ReadRadio(const DataFileReader& scene) const {
    const DataFileReader radio = scene.Child("radioTuning");
    return ReadClip(radio);
}

// Keeps just the volume, pitch and clip, the fields ReadClip sets. The item is shared and const,
// so copying a record copies a pointer and the copies use the same item.
std::shared_ptr<const BackgroundMusicItem> SceneSoundsFile::ReadMusic(
    const DataFileReader& entry) const {
    const Audio music = ReadClip(entry);
    return std::make_shared<const BackgroundMusicItem>(
        BackgroundMusicItem{music.volume, music.pitch, music.clip});
}
