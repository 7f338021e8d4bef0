// Reading the story files.
#include "driving/level/StoryBook.h"

#include <algorithm>
#include <array>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/data/DataFileReader.h"
#include "engine/render/SpriteFile.h"

namespace {

using engine::data::DataFile;
using engine::data::DataFileError;
using engine::data::DataFileReader;

// ReadMood casts the result of Choice on this table straight to CharachterStoryStatus, so the
// order of the names must match the enum's values.
constexpr std::array<std::string_view, 10> kMoods = {
    "normal", "happy", "Thinking", "Wonder", "Ashamed", "angry", "Lover", "naughty", "sad", "Call"};
// Cast to StoryCharachterAlign in the same way, so the order matters here as well.
constexpr std::array<std::string_view, 2> kSides = {"Left", "Right"};
// Far above any campaign, so a mistyped id cannot ask for a huge table.
constexpr int kMaxMissionID = 999;

CharachterStoryStatus ReadMood(const DataFileReader& reader, std::string_view name) {
    return static_cast<CharachterStoryStatus>(reader.Choice(name, kMoods));
}

}  // namespace

StoryBook& StoryBook::Of(engine::Engine& engine) { return engine.Registry<StoryBook>(); }

// Fills a local book and moves it over the engine's one at the end, so the engine's book is never
// half read while files are being loaded.
void StoryBook::LoadInto(engine::Engine& engine, const std::filesystem::path& folder) {
    StoryBook book;
    // Turns a DataFileError into a log line and false, so one bad file does not stop the load.
    // Other exceptions pass through.
    const auto attempt = [](auto&& read) {
        try {
            read();
            return true;
        } catch (const DataFileError& e) {
            engine::Log::Error(std::string("Story not loaded: ") + e.what());
            return false;
        }
    };
    // The characters are read only if the pictures loaded. If either fails, no mission is read and
    // an empty book replaces the previous one.
    const bool ready =
        attempt([&] { engine::render::SpriteFile::Load(folder / kPicturesFile, folder.parent_path()); }) &&
        attempt([&] { book.ReadCharacters(DataFile::Open(folder / kCharactersFile)); });
    // Missions come after the characters because ReadMission checks names against them. A mission
    // file that fails is logged and skipped, and the rest are still read.
    if (ready)
        for (const auto& file : DataFileReader::FilesIn(folder, ".json"))
            if (file.filename().string().starts_with(kMissionFilePrefix))
                attempt([&] { book.ReadMission(DataFile::Open(file)); });
    Of(engine) = std::move(book);
}

// Collects into local lists and assigns the members only after the last check, so a failure leaves
// the book as it was.
void StoryBook::ReadCharacters(const DataFile& data) {
    const DataFileReader top = data.Top();
    std::vector<CharachterStory> characters;
    for (const DataFileReader& entry : top.Objects("characters")) {
        CharachterStory character;
        character.nameID = entry.Name("nameID");
        // Compares with the characters read so far, so the second entry with a repeated name is
        // the one reported.
        if (FindCharachter(characters, character.nameID)) entry.Fail("nameID", "used twice");
        character.showingName = entry.Name("showingName");
        character.flip = entry.Flag("flip", false);
        for (const DataFileReader& portrait : entry.Objects("portraits"))
            character.charachterStorySprites.push_back(
                {ReadMood(portrait, "status"), portrait.Name("sprite")});
        characters.push_back(std::move(character));
    }
    std::vector<BgStory> backgrounds;
    for (const DataFileReader& entry : top.Objects("backgrounds"))
        backgrounds.push_back({entry.Name("name"), entry.Name("sprite")});
    // Must follow every read, since a key not yet asked for would count as unread.
    data.RejectUnreadKeys();
    _charachterStories = std::move(characters);
    _bgStories = std::move(backgrounds);
}

// Needs ReadCharacters to have run, because speakers, listeners and the background are looked up
// in its lists. The story is stored only once every check has passed.
void StoryBook::ReadMission(const DataFile& data) {
    const DataFileReader top = data.Top();
    const int levelID = top.IntWithin("levelID", 0, kMaxMissionID);
    const auto readLines = [&](std::string_view name) {
        std::vector<StoryDialog> lines;
        for (const DataFileReader& entry : top.OptionalObjects(name)) {
            StoryDialog line;
            line.nameID = entry.Name("nameID");
            if (!FindCharachter(_charachterStories, line.nameID))
                entry.Fail("nameID", "no character '" + line.nameID + "'");
            line.status = ReadMood(entry, "status");
            line.align = static_cast<StoryCharachterAlign>(entry.Choice("align", kSides));
            line.listenerNameID = entry.Text("listenerNameID", "");
            // The listener is optional, and its mood is read only when one is named.
            if (!line.listenerNameID.empty()) {
                if (!FindCharachter(_charachterStories, line.listenerNameID))
                    entry.Fail("listenerNameID", "no character '" + line.listenerNameID + "'");
                line.listenerStatus = ReadMood(entry, "listenerStatus");
            }
            line.dialog = entry.Name("dialog");
            lines.push_back(std::move(line));
        }
        return lines;
    };
    Story story;
    story.bgName = top.Text("bgName", "");
    if (!story.bgName.empty() && getStoryBG(story.bgName).empty())
        top.Fail("bgName", "no background '" + story.bgName + "'");
    story.storyDialogs = readLines("storyDialogs");
    story.storyDialogsLevel = readLines("storyDialogsLevel");
    // The level window knows only the characters who speak in its story.
    const std::vector<DataFileReader> levelLines = top.OptionalObjects("storyDialogsLevel");
    // Runs after all lines are read, since a listener may speak only in a later line. Both lists
    // come from the same array in the same order, so index i lets the error point at the offending
    // entry.
    for (std::size_t i = 0; i < story.storyDialogsLevel.size(); ++i) {
        const std::string& listener = story.storyDialogsLevel[i].listenerNameID;
        const auto speaks = [&](const StoryDialog& line) { return line.nameID == listener; };
        if (!listener.empty() && std::ranges::none_of(story.storyDialogsLevel, speaks))
            levelLines[i].Fail("listenerNameID", "'" + listener + "' never speaks in this story");
    }
    data.RejectUnreadKeys();
    // The table is indexed by level id and only grows: id 4 with two stories present resizes it to
    // 5 and leaves slots 2 and 3 empty. A second file with the same id replaces the first one's
    // story.
    if (static_cast<int>(missionStoryDialogs.size()) <= levelID)
        missionStoryDialogs.resize(static_cast<std::size_t>(levelID) + 1);
    missionStoryDialogs[static_cast<std::size_t>(levelID)] = std::move(story);
}

// An id outside the table gives an empty level, just as an unfilled slot does, so callers need no
// range check.
StoryLevel StoryBook::GetStoryLevel(int levelID) const {
    StoryLevel level;
    if (levelID < 0 || levelID >= static_cast<int>(missionStoryDialogs.size())) return level;
    level.storyDialogsLevel = missionStoryDialogs[static_cast<std::size_t>(levelID)].storyDialogsLevel;
    level.charachterStories = GetStoryCharachters(level.storyDialogsLevel);
    return level;
}

// Keeps each speaker once, in order of first speaking: lines by A, B, A give A, B. Listeners are
// not added separately, because ReadMission requires a level story's listeners to speak in it.
std::vector<CharachterStory> StoryBook::GetStoryCharachters(
    const std::vector<StoryDialog>& lines) const {
    std::vector<CharachterStory> speakers;
    for (const StoryDialog& line : lines)
        if (!FindCharachter(speakers, line.nameID)) speakers.push_back(GetCharachterStory(line.nameID));
    return speakers;
}

// Returns a copy, so changing the result does not affect the book; an unknown name gives a default
// character.
CharachterStory StoryBook::GetCharachterStory(std::string_view nameID) const {
    const CharachterStory* found = FindCharachter(_charachterStories, nameID);
    return found ? *found : CharachterStory{};
}

// The first background with the name wins. ReadMission takes an empty result to mean that the name
// is unknown.
std::string StoryBook::getStoryBG(std::string_view bgName) const {
    for (const BgStory& bg : _bgStories)
        if (bg.name == bgName) return bg.sp;
    return {};
}
