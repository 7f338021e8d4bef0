// Fields the sound data files share: clips checked against the clip library, volumes, pitches
// and named sounds; every error names the file and the field.
#pragma once

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "core/AudioManager.h"
#include "engine/audio/ClipLibrary.h"
#include "engine/data/DataFileReader.h"

namespace SoundFields {

/// A number from 0 to 1; 1 when absent.
float Volume(const engine::data::DataFileReader& node, std::string_view name);
/// The entry's "clip" (which must be in `clips`), "volume" (0..1, default 1) and "pitch"
/// (above 0, default 1).
Audio Clip(const engine::data::DataFileReader& entry, const engine::audio::ClipLibrary& clips);
/// The entry's clip and "name", with "loop", "playOnAwake" and "canRePlayAtRun" (default false).
Audio NamedSound(const engine::data::DataFileReader& entry,
                 const engine::audio::ClipLibrary& clips);

/// Fails on the entry's name when `earlier` holds it already, since only the first would play.
template <typename Sound>
void RejectRepeatedName(const engine::data::DataFileReader& entry, const Sound& sound,
                        const std::vector<Sound>& earlier) {
    if (std::any_of(earlier.begin(), earlier.end(),
                    [&](const Sound& other) { return other.name == sound.name; }))
        entry.Fail("name", "'" + sound.name + "' is listed twice");
}

}  // namespace SoundFields
