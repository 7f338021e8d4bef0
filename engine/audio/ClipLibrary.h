// The clips the game plays, by name: read at start from the files of a folder, as recipes
// synthesised when first asked for (or taken from the clip cache of an earlier run) and as
// recorded sounds (WAV, OGG) decoded at once.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>

#include "engine/audio/AudioClip.h"
#include "engine/audio/Synth.h"
#include "engine/storage/AssetCache.h"

namespace engine::audio {

class ClipLibrary {
public:
    /// Reads every recipe of every *.json file in `folder` and every *.wav and *.ogg sound (in
    /// name order). A file with an error is reported on the engine log and adds none of its
    /// clips; the others still load. Returns false when any file failed.
    bool LoadFolder(const std::filesystem::path& folder);
    /// Reads one file's recipes; throws engine::data::DataFileError naming the file and the
    /// field, also for a name another file already used.
    void LoadFile(const std::filesystem::path& file);

    /// Decodes a recorded sound as the clip named by the file's stem. A missing or damaged file,
    /// or a name another file already used, gets one error line and adds nothing.
    bool LoadSoundFile(const std::filesystem::path& file);

    /// Adds a ready clip, in place of any clip or recipe of its name.
    void Add(ClipRef clip);
    /// The clip of that name, or null; a recipe is synthesised on the first call.
    ClipRef Find(std::string_view name) const;

    /// The samples of every clip synthesised in this process, backed by clips.cache in the
    /// cache folder.
    static AssetCache& Cache();

private:
    mutable std::map<std::string, ClipRef, std::less<>> clips_;
    mutable std::map<std::string, ClipRecipe, std::less<>> recipes_;  // not synthesised yet
    std::map<std::string, std::string, std::less<>> sourceFile_;  // clip name -> file it came from
};

}  // namespace engine::audio
