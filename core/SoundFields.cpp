// Fields the sound data files share.
#include "core/SoundFields.h"

namespace SoundFields {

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

Audio Clip(const DataFileReader& entry, const engine::audio::ClipLibrary& clips) {
    Audio sound;
    const std::string clip = entry.Text("clip");
    sound.clip = clips.Find(clip);
    if (!sound.clip) entry.Fail("clip", "no sound clip named '" + clip + "'");
    sound.volume = Volume(entry, "volume");
    sound.pitch = entry.Has("pitch") ? entry.Positive("pitch") : 1.0f;
    return sound;
}

Audio NamedSound(const DataFileReader& entry, const engine::audio::ClipLibrary& clips) {
    Audio sound = Clip(entry, clips);
    sound.name = Name(entry);
    sound.loop = entry.Flag("loop", false);
    sound.playOnAwake = entry.Flag("playOnAwake", false);
    sound.canRePlayAtRun = entry.Flag("canRePlayAtRun", false);
    return sound;
}

}  // namespace SoundFields
