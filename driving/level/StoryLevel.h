// The records of the mission stories: characters with a portrait per mood, the dialog lines,
// a mission's main-menu and in-level stories, and the backgrounds.
#pragma once

#include <string>
#include <string_view>
#include <vector>

/// A character's mood on a line.
enum class CharachterStoryStatus {
    normal = 0,
    happy = 1,
    Thinking = 2,
    Wonder = 3,
    Ashamed = 4,
    angry = 5,
    Lover = 6,
    naughty = 7,
    sad = 8,
    Call = 9,
};

/// The enumeration names, in value order, as the story files write them.
inline constexpr std::string_view kCharachterStoryStatusNames[] = {
    "normal", "happy", "Thinking", "Wonder", "Ashamed", "angry", "Lover", "naughty", "sad", "Call"};

constexpr std::string_view StatusName(CharachterStoryStatus status) {
    return kCharachterStoryStatusNames[static_cast<int>(status)];
}

/// The speaker's side.
enum class StoryCharachterAlign { Left = 0, Right = 1 };

struct CharachterStorySprite {
    CharachterStoryStatus status = CharachterStoryStatus::normal;
    /// The portrait's sprite name.
    std::string sp;
};

struct CharachterStory {
    std::string nameID;
    std::string showingName;
    /// Mirrored when standing on the right.
    bool flip = false;
    std::vector<CharachterStorySprite> charachterStorySprites;

    /// The portrait of the first entry with `status`; the `normal` one, with a logged error,
    /// when there is none; empty when `normal` is missing too.
    std::string getSpriteStatus(CharachterStoryStatus status) const;
};

struct StoryDialog {
    std::string nameID;
    CharachterStoryStatus status = CharachterStoryStatus::normal;
    StoryCharachterAlign align = StoryCharachterAlign::Right;
    /// The second character shown; empty for none.
    std::string listenerNameID;
    CharachterStoryStatus listenerStatus = CharachterStoryStatus::normal;
    std::string dialog;
};

/// The stories of one mission level.
struct Story {
    std::vector<StoryDialog> storyDialogs;
    std::string bgName;
    std::vector<StoryDialog> storyDialogsLevel;
};

/// The in-level story of one mission with the characters who speak in it.
struct StoryLevel {
    std::vector<CharachterStory> charachterStories;
    std::vector<StoryDialog> storyDialogsLevel;
};

struct BgStory {
    std::string name;
    /// The background's sprite name.
    std::string sp;
};

/// The character with `nameID` in `characters`, or null.
const CharachterStory* FindCharachter(const std::vector<CharachterStory>& characters,
                                      std::string_view nameID);
