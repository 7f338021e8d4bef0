// The clips the game plays, by name: rendered from the recipe files of a folder at start.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>

#include "engine/audio/AudioClip.h"

namespace engine::audio {

class ClipLibrary {
public:
    /// Renders every recipe of every *.json file in `folder` (in name order). A file with an
    /// error is reported on the engine log and adds none of its clips; the others still load.
    /// Returns false when any file failed.
    bool LoadFolder(const std::filesystem::path& folder);
    /// Renders one file's recipes; throws engine::data::DataFileError naming the file and the
    /// field, also for a name another file already used.
    void LoadFile(const std::filesystem::path& file);

    void Add(ClipRef clip);
    /// The clip of that name, or null.
    ClipRef Find(std::string_view name) const;
    const std::map<std::string, ClipRef, std::less<>>& all() const { return clips_; }

private:
    std::map<std::string, ClipRef, std::less<>> clips_;
    std::map<std::string, std::string, std::less<>> sourceFile_;  // clip name -> file it came from
};

}  // namespace engine::audio
