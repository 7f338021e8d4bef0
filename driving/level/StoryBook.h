// The stories of the missions, read from data/stories/: the characters with their portraits,
// the backgrounds, and one file per mission with its main-menu and in-level lines.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "driving/level/StoryLevel.h"

namespace engine {
class Engine;
}
namespace engine::data {
class DataFile;
}

class StoryBook {
public:
    static constexpr const char* kPicturesFile = "pictures.json";
    static constexpr const char* kCharactersFile = "characters.json";
    static constexpr const char* kMissionFilePrefix = "mission-";

    std::vector<CharachterStory> _charachterStories;
    std::vector<BgStory> _bgStories;
    /// Indexed by mission level id; a mission without a story has an empty entry.
    std::vector<Story> missionStoryDialogs;

    /// The book of the running engine; empty until LoadInto.
    static StoryBook& Of(engine::Engine& engine);
    /// Reads `folder` into the engine's book and registers the portraits and backgrounds. A file
    /// that is missing or damaged logs one line and leaves out what it holds: the missions then
    /// start without their stories. Never throws for bad data.
    static void LoadInto(engine::Engine& engine, const std::filesystem::path& folder);

    /// The in-level story of a mission, with the characters who speak in it; no lines for a
    /// level id without an entry.
    StoryLevel GetStoryLevel(int levelID) const;
    /// The speakers of the lines, each once, in order of first line; a speaker the table lacks
    /// is an empty character.
    std::vector<CharachterStory> GetStoryCharachters(const std::vector<StoryDialog>& lines) const;
    /// The character with that key; an empty one when there is none.
    CharachterStory GetCharachterStory(std::string_view nameID) const;
    /// The background's sprite name; empty when there is none.
    std::string getStoryBG(std::string_view bgName) const;

    /// Reads the characters' file; throws engine::data::DataFileError.
    void ReadCharacters(const engine::data::DataFile& data);
    /// Reads one mission's file; every speaker and listener must be a known character. Throws
    /// engine::data::DataFileError; a failed file changes nothing.
    void ReadMission(const engine::data::DataFile& data);
};
