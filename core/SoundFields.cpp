// Fields the sound data files share.
#include "core/SoundFields.h"

namespace SoundFields {

using engine::data::DataFileReader;

// Full volume, 1.0, applies when the field is left out.
float Volume(const DataFileReader& node, std::string_view name) {
    return static_cast<float>(node.Within(name, {0, 1}, 1.0));
}

Audio Clip(const DataFileReader& entry, const engine::audio::ClipLibrary& clips) {
    Audio sound;
    const std::string clip = entry.Text("clip");
    sound.clip = clips.Find(clip);
    // The message repeats the clip name from the file, so a misspelt one can be found there.
    if (!sound.clip) entry.Fail("clip", "no sound clip named '" + clip + "'");
    sound.volume = Volume(entry, "volume");
    // Positive takes no default, so Has is asked first and a missing pitch becomes 1.
    sound.pitch = entry.Has("pitch") ? entry.Positive("pitch") : 1.0f;
    return sound;
}

// Builds on Clip, so an unknown clip is reported before a bad name. The three flags are off unless
// the entry sets them.
Audio NamedSound(const DataFileReader& entry, const engine::audio::ClipLibrary& clips) {
    Audio sound = Clip(entry, clips);
    sound.name = entry.Name("name");
    sound.loop = entry.Flag("loop", false);
    sound.playOnAwake = entry.Flag("playOnAwake", false);
    sound.canRePlayAtRun = entry.Flag("canRePlayAtRun", false);
    return sound;
}

}  // namespace SoundFields
