// Reading the come-back reminders file: the shipped file and the errors for broken ones.
#include <gmock/gmock.h>

#include <fstream>
#include <string>

#include "core/BackToGameNotificationsFile.h"
#include "engine/data/DataFileReader.h"
#include "tests/support/TempDir.h"

namespace {

using ::testing::HasSubstr;

/// The message of the load's failure; empty when the file loads.
std::string LoadError(const std::filesystem::path& file) {
    // Only DataFileError is turned into text. Any other exception leaves this helper and fails the
    // test that called it, so an unexpected failure can't pass as a message.
    try {
        LoadBackToGamenotifications(file);
        return {};
    } catch (const engine::data::DataFileError& error) {
        return error.what();
    }
}

TEST(BackToGameNotificationsFileTest, ShippedRemindersInviteBackAfterADayThreeDaysAndAWeek) {
    // The path is built by joining adjacent string literals, so JADDE_DATA_DIR has to expand to a
    // literal without a trailing slash.
    const auto reminders = LoadBackToGamenotifications(JADDE_DATA_DIR "/notifications.json");
    // ASSERT rather than EXPECT, because the lines below index up to element 2 and must not run on
    // a shorter list.
    ASSERT_EQ(reminders.size(), 3u);
    // fireTime counts minutes: a day is 24 * 60 = 1440, three days 4320 and a week 10080, all
    // inside the loader's limit of 525600.
    EXPECT_EQ(reminders[0].fireTime, 24 * 60);
    EXPECT_EQ(reminders[1].fireTime, 72 * 60);
    EXPECT_EQ(reminders[2].fireTime, 7 * 24 * 60);
    for (const auto& reminder : reminders) EXPECT_FALSE(reminder.dilogNotifs.empty());
    EXPECT_EQ(reminders[0].dilogNotifs[0].title, "ماشینت منتظرته!");
}

TEST(BackToGameNotificationsFileTest, ReadsEveryFieldAndKeepsEmptyReminders) {
    test_support::TempDir dir;
    const auto file = dir.path() / "notifications.json";
    // The stream is a temporary, so it is flushed and closed at the end of this statement. A named
    // stream still open at the load could leave part of the text unwritten.
    std::ofstream(file) << R"({"BackToGamenotifications": [
        {"fireTime": 90,
         "dilogNotifs": [{"title": "t1", "desc": "d1"}, {"title": "t2", "desc": "d2"}]},
        {"fireTime": 5, "dilogNotifs": []}]})";

    const auto reminders = LoadBackToGamenotifications(file);

    // Both entries must survive in file order, the empty one included. A loader that dropped
    // reminders without texts would give 1 here.
    ASSERT_EQ(reminders.size(), 2u);
    EXPECT_EQ(reminders[0].fireTime, 90);
    ASSERT_EQ(reminders[0].dilogNotifs.size(), 2u);
    // The second text is checked rather than the first, which shows that the inner list is read
    // past its first element and keeps its order.
    EXPECT_EQ(reminders[0].dilogNotifs[1].title, "t2");
    EXPECT_EQ(reminders[0].dilogNotifs[1].desc, "d2");
    EXPECT_TRUE(reminders[1].dilogNotifs.empty());
}

TEST(BackToGameNotificationsFileTest, BrokenFileNamesTheFileAndTheField) {
    // Each row pairs a broken text with part of the message it must cause. The place is written as
    // a slash-separated path with list positions counted from zero, so the stray 3 after one good
    // reminder is reported at /BackToGamenotifications/1. The fireTime rows cover a fraction, a
    // value below the minimum of 1 and one too large for a 32-bit integer.
    const struct {
        const char* text;
        const char* message;
    } cases[] = {
        {"not json", "notifications.json: /: not valid JSON at byte 2"},
        {"[]", "notifications.json: /: expected a JSON object"},
        {"{}", "notifications.json: /BackToGamenotifications: missing"},
        {R"({"BackToGamenotifications": {}})",
         "notifications.json: /BackToGamenotifications: expected a list"},
        {R"({"BackToGamenotifications": [{"fireTime": 5, "dilogNotifs": []}, 3]})",
         "notifications.json: /BackToGamenotifications/1: expected an object"},
        {R"({"BackToGamenotifications": [{"dilogNotifs": []}]})",
         "notifications.json: /BackToGamenotifications/0/fireTime: missing"},
        {R"({"BackToGamenotifications": [{"fireTime": 1.5, "dilogNotifs": []}]})",
         "/BackToGamenotifications/0/fireTime: expected a whole number from 1 to 525600"},
        {R"({"BackToGamenotifications": [{"fireTime": 0, "dilogNotifs": []}]})",
         "/BackToGamenotifications/0/fireTime: expected a whole number"},
        {R"({"BackToGamenotifications": [{"fireTime": 99999999999, "dilogNotifs": []}]})",
         "/BackToGamenotifications/0/fireTime: expected a whole number"},
        {R"({"BackToGamenotifications": [{"fireTime": 5}]})",
         "/BackToGamenotifications/0/dilogNotifs: missing"},
        {R"({"BackToGamenotifications": [{"fireTime": 5, "dilogNotifs": [{"title": "t"}]}]})",
         "/BackToGamenotifications/0/dilogNotifs/0/desc: missing"},
        {R"({"BackToGamenotifications": [{"fireTime": 5,
             "dilogNotifs": [{"title": "t", "desc": "d"}, {"title": "", "desc": "d"}]}]})",
         "/BackToGamenotifications/0/dilogNotifs/1/title: expected a non-empty text"},
        {R"({"BackToGamenotifications": [{"fireTime": 5, "dilogNotifs": [], "fireTme": 6}]})",
         "/BackToGamenotifications/0/fireTme: unknown key"},
    };
    test_support::TempDir dir;
    const auto file = dir.path() / "notifications.json";
    for (const auto& c : cases) {
        // Opening for output truncates, so each case replaces the text of the one before under the
        // same file name.
        std::ofstream(file) << c.text;
        // A substring match is needed because the message begins with the temporary folder's path.
        // A case that loads by mistake gives an empty message, which contains none of the expected
        // texts, and the streamed text shows which case failed.
        EXPECT_THAT(LoadError(file), HasSubstr(c.message)) << c.text;
    }
}

TEST(BackToGameNotificationsFileTest, MissingFileIsAnError) {
    test_support::TempDir dir;
    // The fresh folder has no such file. This check compares the whole message, which fixes the
    // full path at its start and the root "/" as the place.
    EXPECT_EQ(LoadError(dir.path() / "notifications.json"),
              (dir.path() / "notifications.json").string() + ": /: cannot be read");
}

}  // namespace
