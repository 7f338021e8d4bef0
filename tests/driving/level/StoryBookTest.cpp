// The story tables: which main-menu story is due, when a story counts as read to the end, the
// portrait of a mood, and reading the story files, the game's own and damaged ones.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "driving/hud/StoryHandlerMainMenu.h"
#include "driving/level/StoryBook.h"
#include "driving/level/StoryManager.h"
#include "engine/data/DataFileReader.h"
#include "engine/render/ImageLibrary.h"
#include "tests/support/HeadlessEngine.h"

namespace {

// Checks the story rules at two levels: plain calls for choosing, reading and portraits, and book
// loading inside a headless engine. Refusal tests start from a small two-character book and feed
// it mission text directly through ReadMission. Folder tests call StoryBook::LoadInto and then
// fetch the result with StoryBook::Of, so loading has to come first. Damaged folders are put
// together from copies in the fixture's temporary data directory, which leaves the game's own
// files as they are.
const std::filesystem::path kStories = std::filesystem::path(JADDE_DATA_DIR) / "stories";

// Mission and story numbers count from 0, and -1 stands for none yet. In expected, -1 means that
// no story is due.
struct ChoiceCase {
    const char* name;
    int done, started, lastShown, storyCount;
    int expected;
};

TEST(StoryChoiceTest, TheNextMissionsStoryIsDueOnlyOnce) {
    // The rows fit one rule: the candidate is done + 1, and it is dropped if it was already shown,
    // if a later mission than done has begun, or if it reaches storyCount. For example, done 1
    // with started 2 and lastShown 1 gives -1 only because of the begun mission, while done 5 of 6
    // stories gives candidate 6, which does not exist.
    const ChoiceCase cases[] = {
        {"new player", -1, -1, -1, 6, 0},
        {"new player who finished the first mission", 0, 0, -1, 6, 1},
        {"story of the first shown, nothing finished", -1, 0, 0, 6, -1},
        {"first mission finished after its story", 0, 0, 0, 6, 1},
        {"second mission's story shown, mission begun", 0, 1, 1, 6, -1},
        {"second mission finished", 1, 1, 1, 6, 2},
        {"a later mission begun than the one finished", 1, 2, 1, 6, -1},
        {"the last story is never followed", 5, 5, 5, 6, -1},
        {"no stories at all", -1, -1, -1, 0, -1},
    };
    for (const ChoiceCase& c : cases)
        EXPECT_EQ(StoryManager::NextStoryToShow(c.done, c.started, c.lastShown, c.storyCount),
                  c.expected)
            << c.name;
}

TEST(StoryReadingTest, AStoryCountsAsReadWhenItsLastLinesStayedLongEnough) {
    // Long reading early on does not help: 2.0 followed by 0.1 and 0.2 is still unread. With two
    // or more lines, 0.3 and 0.6 are enough in either order, but a story of one line needs more,
    // since 0.9 fails and 1.1 passes. An empty list counts as unread.
    const struct {
        std::vector<double> times;
        bool complete;
    } cases[] = {
        {{0.3, 0.4}, false}, {{0.3, 0.6}, true},      {{0.6, 0.3}, true},
        {{0.9}, false},      {{1.1}, true},           {{}, false},
        {{2.0, 0.1, 0.2}, false},                     {{0.1, 0.1, 0.2, 0.7}, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(StoryHandlerMainMenu::IsReadToEnd(c.times), c.complete)
            << testing::PrintToString(c.times);
    }
}

TEST(StoryPortraitTest, AMoodWithoutAPictureFallsBackToTheNormalOneAndSaysSo) {
    test_support::LogCapture log;
    CharachterStory baker{"baker", "اوستا", false,
                          {{CharachterStoryStatus::happy, "baker_happy"},
                           {CharachterStoryStatus::normal, "baker_normal"}}};
    EXPECT_EQ(baker.getSpriteStatus(CharachterStoryStatus::happy), "baker_happy");
    // This has to come before the sad lookup, because the capture keeps the error which that
    // fallback writes.
    EXPECT_TRUE(log.Of(engine::LogType::Error).empty());
    EXPECT_EQ(baker.getSpriteStatus(CharachterStoryStatus::sad), "baker_normal");
    EXPECT_TRUE(log.Contains(engine::LogType::Error,
                             "No charachter status : sad for charachter : baker"));
    // Index 1 is the normal portrait, so the fallback itself is now gone and the lookup yields an
    // empty name instead of throwing.
    baker.charachterStorySprites.erase(baker.charachterStorySprites.begin() + 1);
    EXPECT_EQ(baker.getSpriteStatus(CharachterStoryStatus::angry), "");
}

class StoryFilesTest : public test_support::HeadlessEngineTest {
protected:
    // Nothing is read from disk; the name is only a label for the parsed text. The story's place
    // in the book comes from levelID, not from the 9 in the name.
    static engine::data::DataFile Text(std::string text) {
        return engine::data::DataFile::Parse(text, "mission-9.json");
    }
    // The baker leaves out "flip", which is therefore optional. Both have only a normal portrait,
    // yet a line with the mood happy is accepted below: reading checks that the mood is known, not
    // that it has a picture.
    StoryBook TwoCharacters() {
        StoryBook book;
        book.ReadCharacters(engine::data::DataFile::Parse(R"({
            "characters": [
              {"nameID": "driver", "showingName": "جواد", "flip": true,
               "portraits": [{"status": "normal", "sprite": "d"}]},
              {"nameID": "baker", "showingName": "اوستا",
               "portraits": [{"status": "normal", "sprite": "b"}]}],
            "backgrounds": [{"name": "town", "sprite": "bg"}]})",
                                                            "characters.json"));
        return book;
    }
};

TEST_F(StoryFilesTest, TheGamesStoriesTellEveryFirstMissionInBothPlaces) {
    StoryBook::LoadInto(engine(), kStories);
    EXPECT_TRUE(log_.Of(engine::LogType::Error).empty());
    const StoryBook& book = StoryBook::Of(engine());
    // An assertion that stops the test, because the loop indexes the first six entries directly.
    ASSERT_GE(book.missionStoryDialogs.size(), 6u);
    for (std::size_t id = 0; id < 6; ++id) {
        const Story& story = book.missionStoryDialogs[id];
        EXPECT_FALSE(story.storyDialogs.empty()) << id;
        EXPECT_FALSE(story.storyDialogsLevel.empty()) << id;
        EXPECT_TRUE(engine::render::ImageLibrary::Find(book.getStoryBG(story.bgName))) << id;
    }
    // Finding the picture is not proof enough, since a missing mood returns the normal portrait,
    // which does exist. That fallback logs an error, so the empty-log check after the loop is what
    // shows that each of these four moods has its own entry.
    for (const CharachterStory& character : book._charachterStories)
        for (const auto mood : {CharachterStoryStatus::normal, CharachterStoryStatus::happy,
                                CharachterStoryStatus::angry, CharachterStoryStatus::Thinking}) {
            const std::string sprite = character.getSpriteStatus(mood);
            EXPECT_TRUE(engine::render::ImageLibrary::Find(sprite)) << sprite;
        }
    EXPECT_TRUE(log_.Of(engine::LogType::Error).empty());
}

TEST_F(StoryFilesTest, TheLevelsStoryHasEachSpeakerOnceInOrderOfTheirFirstLine) {
    StoryBook book = TwoCharacters();
    book.ReadMission(Text(R"({"levelID": 2, "storyDialogsLevel": [
        {"nameID": "baker", "status": "normal", "align": "Left", "dialog": "سلام",
         "listenerNameID": "driver", "listenerStatus": "happy"},
        {"nameID": "driver", "status": "happy", "align": "Right", "dialog": "سلام اوستا"},
        {"nameID": "baker", "status": "normal", "align": "Left", "dialog": "برو"}]})"));
    const StoryLevel level = book.GetStoryLevel(2);
    ASSERT_EQ(level.charachterStories.size(), 2u);
    EXPECT_EQ(level.charachterStories[0].nameID, "baker");
    EXPECT_EQ(level.charachterStories[1].nameID, "driver");
    EXPECT_EQ(level.storyDialogsLevel.size(), 3u);
    EXPECT_EQ(level.storyDialogsLevel[0].listenerStatus, CharachterStoryStatus::happy);
    // Ids 0 and 1 come before the only story read, 3 is past it and -1 is out of range; each gives
    // an empty level story rather than a failure.
    for (const int none : {0, 1, 3, -1}) EXPECT_TRUE(book.GetStoryLevel(none).storyDialogsLevel.empty());
}

TEST_F(StoryFilesTest, AMissionFileThatNamesWhatTheBookLacksIsRefusedWhole) {
    // The second field is a fragment that the exception's message must contain. In the listener
    // case the driver is a known character, but has no line of his own in that story, and that
    // alone is enough for refusal.
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {R"({"levelID": 0, "storyDialogs": [{"nameID": "ghost", "status": "normal",
             "align": "Left", "dialog": "سلام"}]})",
         "no character 'ghost'"},
        {R"({"levelID": 0, "storyDialogs": [{"nameID": "baker", "status": "sleepy",
             "align": "Left", "dialog": "سلام"}]})",
         "unknown value 'sleepy'"},
        {R"({"levelID": 0, "storyDialogsLevel": [{"nameID": "baker", "status": "normal",
             "align": "Left", "dialog": "سلام", "listenerNameID": "driver",
             "listenerStatus": "normal"}]})",
         "'driver' never speaks in this story"},
        {R"({"levelID": 0, "bgName": "sea", "storyDialogs": []})", "no background 'sea'"},
        {R"({"levelID": 0, "storyDialogs": [{"nameID": "baker", "status": "normal",
             "align": "Left", "dialog": ""}]})",
         "dialog"},
        {R"({"levelID": 0, "storyDialog": []})", "storyDialog"},
        {R"({"levelID": 5000})", "levelID"},
    };
    for (const auto& c : cases) {
        // A new book for each case makes the emptiness check below meaningful: whatever it held
        // could only have come from the refused file.
        StoryBook book = TwoCharacters();
        try {
            book.ReadMission(Text(c.text));
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const engine::data::DataFileError& e) {
            EXPECT_NE(std::string(e.what()).find(c.error), std::string::npos) << e.what();
        }
        EXPECT_TRUE(book.missionStoryDialogs.empty()) << c.text;
    }
}

TEST_F(StoryFilesTest, ADamagedMissionFileLeavesOnlyThatStoryOutWithOneLine) {
    const std::filesystem::path folder = dataDir_.path() / "stories";
    std::filesystem::create_directories(folder);
    for (const char* name : {"pictures.json", "characters.json", "mission-1.json", "mission-3.json"})
        std::filesystem::copy_file(kStories / name, folder / name);
    // The JSON is cut off inside an array. The temporary stream closes at the end of this
    // statement, so the text is on disk before LoadInto reads the folder.
    std::ofstream(folder / "mission-2.json") << R"({"levelID": 1, "storyDialogs": [)";
    StoryBook::LoadInto(engine(), folder);
    const auto errors = log_.Of(engine::LogType::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("mission-2.json"), std::string::npos) << errors[0];
    const StoryBook& book = StoryBook::Of(engine());
    // The story with id 2 keeps its own index, so the damaged story leaves an empty slot at 1 and
    // the book still has three entries.
    ASSERT_EQ(book.missionStoryDialogs.size(), 3u);
    EXPECT_FALSE(book.GetStoryLevel(0).storyDialogsLevel.empty());
    EXPECT_TRUE(book.GetStoryLevel(1).storyDialogsLevel.empty());
    EXPECT_FALSE(book.GetStoryLevel(2).storyDialogsLevel.empty());
}

TEST_F(StoryFilesTest, WithoutTheCharactersNoStoryLoadsAndOneLineSaysWhy) {
    const std::filesystem::path folder = dataDir_.path() / "stories";
    std::filesystem::create_directories(folder);
    // The mission file is intact and only characters.json is left out, so an empty book follows
    // from that absence. The mission must not add a second error of its own.
    for (const char* name : {"pictures.json", "mission-1.json"})
        std::filesystem::copy_file(kStories / name, folder / name);
    StoryBook::LoadInto(engine(), folder);
    const auto errors = log_.Of(engine::LogType::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("characters.json"), std::string::npos) << errors[0];
    EXPECT_TRUE(StoryBook::Of(engine()).missionStoryDialogs.empty());
}

}  // namespace
