// Preferences: typed values across reopen, odd keys, deletion, save accounting, crash safety,
// damaged stores and failing saves.
#include <gmock/gmock.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cmath>
#include <fstream>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/storage/DataFolder.h"
#include "engine/storage/Preferences.h"
#include "tests/engine/storage/TempFolder.h"
#include "tests/support/LogCapture.h"

namespace engine {
namespace {

using namespace std::string_literals;

// Writes settings through one Preferences object and reads them through another on the same SQLite
// file, so the checks see what was stored and not only what the writer holds in memory. Changes
// wait in memory until Save or destruction commits them, and the scopes in the tests decide when
// that happens. Other tests spoil the file by raw SQL, by overwriting bytes, by blocking its
// journal or by killing a writing process, then check what a new object makes of it. The fixture
// gives each test a folder of its own.
class PreferencesTest : public ::testing::Test {
protected:
    std::filesystem::path File() const { return folder_.Path() / "prefs.db"; }

private:
    testing::TempFolder folder_;
};

TEST_F(PreferencesTest, TypedValuesSurviveReopen) {
    // The s suffix keeps the part after the null byte, so a store that treats strings as
    // null-terminated would return only "a".
    const std::string withNul = "a\0b"s;
    {
        Preferences prefs(File());
        prefs.SetInt("min", INT_MIN);
        prefs.SetInt("max", INT_MAX);
        prefs.SetFloat("tenth", 0.1f);
        prefs.SetFloat("negativeZero", -0.0f);
        prefs.SetFloat("huge", std::numeric_limits<float>::max());
        prefs.SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
        prefs.SetString("name", "راننده‌ی شب");
        prefs.SetString("empty", "");
        prefs.SetString("withNul", withNul);
        prefs.Save();
    }
    const Preferences prefs(File());
    EXPECT_EQ(prefs.GetInt("min"), INT_MIN);
    EXPECT_EQ(prefs.GetInt("max"), INT_MAX);
    // Compared exactly, so the stored form must keep every bit of the float.
    EXPECT_EQ(prefs.GetFloat("tenth"), 0.1f);
    // Negative zero equals zero in a comparison; only the sign bit shows whether it survived.
    EXPECT_TRUE(std::signbit(prefs.GetFloat("negativeZero")));
    EXPECT_EQ(prefs.GetFloat("huge"), std::numeric_limits<float>::max());
    // NaN is unequal even to itself, so EXPECT_EQ could not be used.
    EXPECT_TRUE(std::isnan(prefs.GetFloat("nan")));
    EXPECT_EQ(prefs.GetString("name"), "راننده‌ی شب");
    EXPECT_EQ(prefs.GetString("withNul"), withNul);
    EXPECT_TRUE(prefs.HasKey("empty"));
    EXPECT_EQ(prefs.GetString("empty", "fallback"), "");
    EXPECT_FALSE(prefs.HasKey("missing"));
    EXPECT_EQ(prefs.GetString("missing", "fallback"), "fallback");
    EXPECT_EQ(prefs.File(), File());
}

TEST_F(PreferencesTest, OddKeysAreKeptApartAcrossReopen) {
    const std::vector<std::string> keys = {
        "it's",
        "say \"hi\"",
        "100%",
        "$price",
        "(x)",
        "a*b",
        "[0]",
        "~home",
        "wow!",
        "<tag>",
        "2^8",
        "a+b",
        "x&y",
        "Xé4*bH8!tü3&kP7w",
        "EventRulesSeen_",
        "EventRulesSeen_42",
        "EventRulesSeen_42'; DROP TABLE preferences; --",
        "%",
        "_",
        "key",
        "key ",
        "Key",
        "ماشین",
        "",
        "a\\b",
        "a/b/../c",
    };
    {
        Preferences prefs(File());
        // Each key stores its own index, so two keys sharing a row would show. If case were
        // ignored, "Key" (21) would overwrite "key" (19), and reading "key" would give 21.
        for (std::size_t i = 0; i < keys.size(); ++i) prefs.SetInt(keys[i], static_cast<int>(i));
        prefs.Save();
    }
    const Preferences prefs(File());
    for (std::size_t i = 0; i < keys.size(); ++i) {
        EXPECT_EQ(prefs.GetInt(keys[i], -1), static_cast<int>(i)) << "key " << keys[i];
    }
    // A prefix of two stored keys, which a lookup by prefix would wrongly find.
    EXPECT_FALSE(prefs.HasKey("EventRulesSeen_4"));
    // The database is the only entry left, so no journal stays behind after a save either.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(File().parent_path()), {}), 1)
        << "keys must never become files";
}

TEST_F(PreferencesTest, GetOfAnotherTypeReturnsFallback) {
    Preferences prefs(File());
    prefs.SetInt("int", 7);
    prefs.SetFloat("float", 2.5f);
    prefs.SetString("string", "7");

    EXPECT_EQ(prefs.GetFloat("int", -1.0f), -1.0f);
    EXPECT_EQ(prefs.GetString("int", "fb"), "fb");
    EXPECT_EQ(prefs.GetInt("float", -1), -1);
    EXPECT_EQ(prefs.GetString("float", "fb"), "fb");
    EXPECT_EQ(prefs.GetInt("string", -1), -1);
    EXPECT_EQ(prefs.GetFloat("string", -1.0f), -1.0f);

    prefs.SetString("int", "now text");  // a new type replaces the old one
    EXPECT_EQ(prefs.GetInt("int", -1), -1);
    EXPECT_EQ(prefs.GetString("int"), "now text");

    // The same checks after reopening show that the type is stored with the value and that the
    // replaced type reached the file.
    prefs.Save();
    const Preferences reopened(File());
    EXPECT_EQ(reopened.GetInt("string", -1), -1);
    EXPECT_EQ(reopened.GetString("int"), "now text");
    EXPECT_EQ(reopened.GetInt("float", -1), -1);
}

TEST_F(PreferencesTest, DamagedRowsAreSkippedAndTheRestIsRead) {
    // The temporary is destroyed at the end of this statement, which commits the value and leaves
    // the table that the raw INSERT needs.
    Preferences(File()).SetInt("good", 5);
    {
        SqliteDatabase raw(File());
        // Each row breaks one rule: an unknown type code, or a value that doesn't fit its code.
        // 4294967296 is 2 to the power of 32, which would turn into 0 if it were cut to 32 bits
        // instead of refused. A float held as an SQL real is refused too.
        raw.Execute(
            "INSERT INTO preferences (key, type, value) VALUES "
            "('unknownType', 9, 1), ('intAsText', 1, 'x'), ('tooBig', 1, 4294967296), "
            "('floatAsReal', 2, 1.5), ('stringAsNumber', 3, 7)");
    }
    const Preferences prefs(File());
    EXPECT_EQ(prefs.GetInt("good"), 5);
    for (const char* key :
         {"unknownType", "intAsText", "tooBig", "floatAsReal", "stringAsNumber"}) {
        // A damaged row counts as absent, not as a key whose value falls back.
        EXPECT_FALSE(prefs.HasKey(key)) << key;
    }
}

TEST_F(PreferencesTest, DeletionsReachTheFile) {
    {
        Preferences prefs(File());
        prefs.SetInt("a", 1);
        prefs.SetInt("b", 2);
        prefs.SetInt("c", 3);
        prefs.Save();
        // The key is already in the file, so forgetting it in memory is not enough: the next Save
        // has to delete its row.
        prefs.DeleteKey("a");
        // Deleting a key that was never set is allowed and does nothing.
        prefs.DeleteKey("never-set");
        EXPECT_FALSE(prefs.HasKey("a"));
        prefs.Save();
    }
    {
        Preferences prefs(File());
        EXPECT_FALSE(prefs.HasKey("a"));
        EXPECT_EQ(prefs.GetInt("b"), 2);
        // Covers "c" as well, which this object read from the file but never touched. On Save the
        // wipe must take effect before the later write, or "after" would be lost.
        prefs.DeleteAll();
        EXPECT_FALSE(prefs.HasKey("b"));
        prefs.SetInt("after", 9);  // written after the wipe, so it must stay
        prefs.Save();
    }
    const Preferences prefs(File());
    EXPECT_FALSE(prefs.HasKey("b"));
    EXPECT_FALSE(prefs.HasKey("c"));
    EXPECT_EQ(prefs.GetInt("after"), 9);
}

TEST_F(PreferencesTest, SaveCountCountsOnlyExplicitSaves) {
    Preferences prefs(File());
    prefs.SetInt("a", 1);
    prefs.DeleteKey("a");
    prefs.DeleteAll();
    EXPECT_EQ(prefs.SaveCount(), 0u);
    prefs.Save();
    prefs.Save();  // nothing pending still counts as a call
    EXPECT_EQ(prefs.SaveCount(), 2u);
}

TEST_F(PreferencesTest, UnsavedWritesAppearOnlyAfterSaveOrDestruction) {
    {
        Preferences writer(File());
        writer.SetInt("saved", 1);
        writer.Save();
        writer.SetInt("pending", 2);
        {
            // A second connection opened while the writer is still alive: it sees the committed
            // value, and the pending one is still only in the writer's memory.
            const Preferences reader(File());
            EXPECT_EQ(reader.GetInt("saved"), 1);
            EXPECT_FALSE(reader.HasKey("pending"));
        }
        EXPECT_EQ(writer.SaveCount(), 1u);
    }
    // The writer went out of scope without another Save, so its destructor committed the pending
    // value.
    const Preferences reader(File());
    EXPECT_EQ(reader.GetInt("pending"), 2);
}

TEST_F(PreferencesTest, FileInAMissingFolderThrows) {
    // The store creates its file but not the folder around it.
    EXPECT_THROW(Preferences{File().parent_path() / "missing-folder" / "p.db"}, StorageError);
}

// What a damaged store is turned into; the store held enough rows to span many pages.
struct DamageCase {
    const char* name;
    // Changes the file's bytes in place, including their number if the case needs it.
    std::function<void(std::string& bytes)> damage;
};

class DamagedStoreTest : public PreferencesTest, public ::testing::WithParamInterface<DamageCase> {
protected:
    // 200 rows of 300 characters are 60,000 bytes of values, at least 15 pages of 4096 bytes, so
    // the middle page lies well away from the file's header.
    static constexpr int kRows = 200;
    void WriteManyRows() {
        Preferences prefs(File());
        for (int i = 0; i < kRows; ++i)
            prefs.SetString("row " + std::to_string(i), std::string(300, 'x'));
        ASSERT_TRUE(prefs.Save());
    }
    // Finds the set-aside stores by their prefix, since the rest of the name is a time stamp the
    // test can't know in advance.
    std::vector<std::filesystem::path> KeptFiles() const {
        std::vector<std::filesystem::path> kept;
        for (const auto& entry : std::filesystem::directory_iterator(File().parent_path()))
            if (entry.path().filename().string().starts_with("prefs.db.damaged-"))
                kept.push_back(entry.path());
        return kept;
    }
};

TEST_P(DamagedStoreTest, IsKeptAsideAndAFreshStoreStartsWithOneLine) {
    WriteManyRows();
    // WriteManyRows has closed its store by now, so these bytes are the complete committed file.
    std::string bytes = *ReadFile(File());
    GetParam().damage(bytes);
    std::ofstream(File(), std::ios::binary | std::ios::trunc) << bytes;
    // Started after the rows were written, so it holds only what opening the damaged store logs.
    test_support::LogCapture log;
    {
        Preferences prefs(File());
        // Nothing is salvaged: even with a single bad page the whole store is set aside and an
        // empty one takes its place.
        EXPECT_FALSE(prefs.HasKey("row 0"));
        prefs.SetInt("after", 7);
        EXPECT_TRUE(prefs.Save());
    }
    const auto kept = KeptFiles();
    ASSERT_EQ(kept.size(), 1u);
    // The kept file must match the damaged bytes exactly, so opening may not alter it before it is
    // moved.
    EXPECT_EQ(ReadFile(kept[0]), bytes);
    EXPECT_THAT(kept[0].filename().string(),
                ::testing::MatchesRegex(R"(prefs\.db\.damaged-[0-9]{8}-[0-9]{6})"));
    const auto errors = log.Of(LogType::Error);
    // One line for the whole event, although the store was opened, written and saved after the
    // damage.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_THAT(errors[0], ::testing::HasSubstr(File().string() + " is damaged"));
    EXPECT_THAT(errors[0], ::testing::HasSubstr(kept[0].string()));
    EXPECT_EQ(Preferences(File()).GetInt("after"), 7);
}

INSTANTIATE_TEST_SUITE_P(
    Damage, DamagedStoreTest,
    ::testing::Values(DamageCase{"Truncated",
                                 [](std::string& bytes) { bytes.resize(bytes.size() / 2); }},
                      DamageCase{"GarbagePageInTheMiddle",
                                 [](std::string& bytes) {
                                     const std::size_t page = 4096;
                                     // Integer division rounds down to a page boundary: with 17
                                     // pages, 17 / 2 is 8 and the garbage starts at 8 * 4096 =
                                     // 32768. The first page stays intact, so the file still looks
                                     // like a database at its start.
                                     const std::size_t middle = bytes.size() / page / 2 * page;
                                     for (std::size_t i = 0; i < page; ++i)
                                         bytes[middle + i] = static_cast<char>(i * 37 + 11);
                                 }},
                      DamageCase{"NotADatabase",
                                 [](std::string& bytes) {
                                     bytes =
                                         "this is not a database, just text long enough to be read";
                                 }}),
    [](const auto& info) { return std::string(info.param.name); });

// The journal path taken by a folder makes every commit fail until it is cleared.
TEST_F(PreferencesTest, FailingSavesAreReportedOnceAndKeepTheChangesInMemory) {
    Preferences prefs(File());
    prefs.SetInt("kept", 1);
    ASSERT_TRUE(prefs.Save());
    // SQLite keeps its rollback journal beside the database under this name. A folder in its place
    // can't be opened as a file, so no transaction can commit.
    const std::filesystem::path journal = File().string() + "-journal";
    std::filesystem::create_directory(journal);
    test_support::LogCapture log;
    // Three saves fail in a row, yet only one error is expected below: repeats of the same failure
    // stay silent.
    for (int i = 2; i <= 4; ++i) {
        prefs.SetInt("kept", i);
        EXPECT_FALSE(prefs.Save());
    }
    // The failed saves must not roll the value back in memory; the last one set is still there.
    EXPECT_EQ(prefs.GetInt("kept"), 4);
    ASSERT_EQ(log.Of(LogType::Error).size(), 1u);
    EXPECT_THAT(log.Of(LogType::Error)[0], ::testing::HasSubstr("the progress saved before stays readable"));
    std::filesystem::remove(journal);
    EXPECT_EQ(Preferences(File()).GetInt("kept"), 1);  // the last committed state
    // No value is set again, so the changes from the failed saves must still be pending for this
    // Save to write 4.
    EXPECT_TRUE(prefs.Save());
    EXPECT_EQ(Preferences(File()).GetInt("kept"), 4);
}

// A writer killed at an arbitrary point must leave the last committed state readable: the two
// counters and the payload are always saved together, so they must agree.
TEST_F(PreferencesTest, KilledWriterLeavesLastCommittedState) {
    constexpr int kSavesBeforeKill = 5;
    // The stretches run from 0 microseconds in round 0 to 11 * 700 = 7,700 in the last.
    constexpr int kRounds = 12;
    int lastSeen = -1;
    for (int round = 0; round < kRounds; ++round) {
        int pipeEnds[2];
        ASSERT_EQ(::pipe(pipeEnds), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        // The child never leaves this block: its loop is endless, and _exit skips the destructors
        // that would otherwise remove the folder the parent still uses.
        if (child == 0) {
            ::close(pipeEnds[0]);
            try {
                Preferences prefs(File());
                // Carries on from the count the previous round left behind, so the number grows
                // across rounds.
                for (int i = prefs.GetInt("first") + 1;; ++i) {
                    prefs.SetInt("first", i);
                    // The letter follows from the counter, for example 27 % 26 = 1 gives 'b', so a
                    // payload from another save is noticed. Its 20,000 bytes fill several pages,
                    // so one commit takes more than one write.
                    prefs.SetString("payload", std::string(20000, static_cast<char>('a' + i % 26)));
                    prefs.SetInt("second", i);
                    prefs.Save();
                    // Report only the first saves so the loop then runs on without blocking.
                    if (prefs.SaveCount() <= kSavesBeforeKill) (void)!::write(pipeEnds[1], "s", 1);
                }
            } catch (...) {
                ::_exit(1);
            }
        }
        ::close(pipeEnds[1]);
        char ignored;
        // Counts the reported saves. The parent has closed its own write end, so if the child dies
        // early, read returns 0 and the loop ends instead of waiting for ever.
        int reported = 0;
        while (reported < kSavesBeforeKill && ::read(pipeEnds[0], &ignored, 1) == 1) ++reported;
        // Let the writer run on for a different stretch each round so that the kill lands at
        // varying points of a save; nothing here depends on how long anything takes.
        ::usleep(static_cast<useconds_t>(round * 700));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ::close(pipeEnds[0]);
        ASSERT_EQ(reported, kSavesBeforeKill) << "the writer failed before saving";
        // True only if the signal ended the child; a writer that had failed and called _exit would
        // show here.
        ASSERT_TRUE(WIFSIGNALED(status));

        // Opened only after waitpid, when the dead writer's file locks are gone. SQLite then rolls
        // back a half-finished transaction from the journal it left.
        const Preferences prefs(File());
        // The fallbacks -1 and -2 differ on purpose, so two missing counters do not pass as equal.
        const int first = prefs.GetInt("first", -1);
        EXPECT_EQ(prefs.GetInt("second", -2), first);
        EXPECT_EQ(prefs.GetString("payload"),
                  std::string(20000, static_cast<char>('a' + first % 26)));
        // Five saves were reported before the kill, each raising the counter by one. If the last
        // round ended at 40, at least 45 must be readable now; less would mean that a save which
        // had returned was lost.
        EXPECT_GE(first, lastSeen + kSavesBeforeKill);
        lastSeen = first;
    }
}

}  // namespace
}  // namespace engine
