// The built game on damaged or unusable data folders, with a second instance and under
// SIGTERM: each refused or ended with its one line, and no saved progress lost; and a clip
// recorded from its frames.
#include <gmock/gmock.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <regex>

#include "core/DataManager.h"
#include "engine/core/Engine.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/Preferences.h"
#include "engine/video/VideoDecoder.h"
#include "tests/app/GameProcess.h"
#include "tests/engine/storage/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using test_support::GameProcess;

// Gives each test a folder of its own. The game's data lies in its "data" subfolder, while the
// child's stdout and stderr files go to the folder above, so they never mix with what the game
// stores. Tests prepare the store in this process, run the real binary on it and then compare the
// store's bytes or values.
class GameBinaryTest : public ::testing::Test {
protected:
    fs::path Data() const { return root_.Path() / "data"; }
    fs::path Store() const { return Data() / "preferences.db"; }

    /// A store holding one value.
    void WriteStore(std::string_view key, std::string_view value) {
        fs::create_directories(Data());
        // The store object ends with this function, so it is no longer open here when the game
        // starts on the same file.
        engine::Preferences store(Store());
        store.SetString(key, value);
        ASSERT_TRUE(store.Save());
    }
    // A store that is missing reads as an empty string, so comparing before and after also notices
    // a file that has vanished.
    std::string StoreBytes() const { return engine::ReadFile(Store()).value_or(""); }

    // Adds the test's data folder to the arguments. The result is the game's exit code, or -1 if
    // it ended on a signal or had to be killed.
    int Run(std::vector<std::string> args, std::string* err, std::string* out = nullptr) {
        args.insert(args.end(), {"--data-dir", Data().string()});
        return GameProcess::Run(args, root_.Path(), err, out);
    }

    /// The coin balance the save layer reads from the store.
    int StoredCoins() {
        // A new engine for each call, so the balance comes from the disk and not from an earlier
        // reading. Call it when the game has ended, or coins still to be saved are missed.
        engine::Engine engine(engine::EngineOptions{Data()});
        return engine.CreateObject("save").AddComponent<DataSaving::DataManager>().ReadHelp2();
    }

    engine::testing::TempFolder root_;
};

TEST_F(GameBinaryTest, ADamagedValueWipesTheSaveAfterCopyingItAsideAndTheGameEnds) {
    // An envelope that parses but whose bytes are no cipher text of this key.
    const std::string damaged = R"({"Items":[1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16]})";
    WriteStore(DataSaving::DataManager::HELPSS_2_DATA, damaged);
    const std::string before = StoreBytes();
    std::string err;
    // A wiped save is no failed start: the game still exits with 0.
    ASSERT_EQ(Run({"--headless", "--no-draw"}, &err), 0) << err;
    const fs::path copy = Data() / "preferences.db.before-wipe";
    EXPECT_THAT(err, HasSubstr("could not decrypt " + std::string(DataSaving::DataManager::HELPSS_2_DATA) +
                               ": saved progress wiped; a copy is at " + copy.string() + "\n"));
    // The message names the entry but must not repeat the stored value, whose text begins with
    // "Items".
    EXPECT_THAT(err, ::testing::Not(HasSubstr("Items")));
    // The copy must hold the store byte for byte as it was before the run, or the wiped progress
    // could not be brought back.
    EXPECT_EQ(engine::ReadFile(copy), before);
    EXPECT_NE(StoreBytes(), before);
}

TEST_F(GameBinaryTest, ACipherPartOfTheWrongLengthIsRefusedBeforeTheSaveIsRead) {
    struct Case {
        std::string settings;
        std::string error;
    };
    // One value on each side of the 16 characters asked for: 5 and 17.
    const Case cases[] = {
        {R"({"cipher.key_string":"short"})",
         "game: settings.json: cipher.key_string must be 16 characters, not 5"},
        {R"({"cipher.iv_string":"12345678901234567"})",
         "game: settings.json: cipher.iv_string must be 16 characters, not 17"},
    };
    // Comes before the loop because it also creates the data folder that settings.json is written
    // into.
    WriteStore("kept", "value");
    const std::string before = StoreBytes();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.settings);
        // Opening the file empties it, so each case replaces the settings of the one before.
        std::ofstream(Data() / "settings.json") << c.settings;
        std::string err;
        EXPECT_EQ(Run({"--headless", "--no-draw"}, &err), 1);
        EXPECT_THAT(err, ::testing::StartsWith(c.error));
        // Exactly one line: the refusal ends the start and nothing is reported after it.
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
        EXPECT_EQ(StoreBytes(), before);
    }
}

TEST_F(GameBinaryTest, ADataFolderThatIsAFileIsRefusedWithItsRemedyAndLeftAsItWas) {
    fs::create_directories(root_.Path());
    const fs::path file = root_.Path() / "a-file";
    std::ofstream(file) << "not a folder";
    std::string err;
    // Does not go through the fixture's Run, which would add a second --data-dir.
    EXPECT_EQ(GameProcess::Run({"--headless", "--no-draw", "--data-dir", file.string()}, root_.Path(), &err), 1);
    EXPECT_EQ(err, "game: cannot write to " + file.string() +
                       ": it is not a folder; remove that file or start with --data-dir DIR\n");
    EXPECT_EQ(engine::ReadFile(file), "not a folder");
}

TEST_F(GameBinaryTest, AReadOnlyDataFolderIsRefusedWithItsRemedyAndLeftAsItWas) {
    if (::geteuid() == 0) GTEST_SKIP() << "the rights of a folder do not stop root";
    std::string err;
    WriteStore("kept", "value");
    const std::string before = StoreBytes();
    // Reading and entering stay allowed, so the store can still be found and opened; only writing
    // is taken away.
    fs::permissions(Data(), fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_EQ(Run({"--headless", "--no-draw"}, &err), 1);
    // The rights come back whatever the run gave, because the check above is an EXPECT and does
    // not leave the test. Without this the temporary folder could not be emptied.
    fs::permissions(Data(), fs::perms::owner_all);
    EXPECT_EQ(err, "game: cannot write to " + Data().string() +
                       ": the folder is read-only; make it writable or start with --data-dir DIR\n");
    EXPECT_EQ(StoreBytes(), before);
}

TEST_F(GameBinaryTest, ASecondInstanceOnTheSameFolderIsRefused) {
    WriteStore("kept", "value");
    const std::string before = StoreBytes();
    std::string err;
    {
        // The test process itself holds the lock, so no second game has to be started and timed.
        // The inner block ends its life before the last run.
        const engine::DataFolderLock first(Data());  // as a running game holds it
        EXPECT_EQ(Run({"--headless", "--no-draw", "--frames", "5"}, &err), 1);
        EXPECT_EQ(err, "game: another instance of the game is running on " + Data().string() + " (it holds " +
                           (Data() / "lock").string() + "); quit it first or start with --data-dir DIR\n");
        EXPECT_EQ(StoreBytes(), before);
    }
    // The lock goes with its holder.
    EXPECT_EQ(Run({"--headless", "--no-draw", "--frames", "5"}, &err), 0) << err;
}

TEST_F(GameBinaryTest, SigtermEndsALevelRunOrderlyWithItsCoinsSaved) {
    std::string err;
    // A run of one frame first, so that whatever the game writes at its first start is already in
    // the balance read next.
    ASSERT_EQ(Run({"--headless", "--no-draw", "--frames", "1"}, &err), 0) << err;
    const int coinsBefore = StoredCoins();
    // The largest frame count accepted, far more than three seconds can play, so it is the signal
    // that ends the run.
    GameProcess game({"--headless", "--no-draw", "--level", "Test track", "--hold", "right", "--frames",
                      "1000000000", "--data-dir", Data().string()},
                     root_.Path());
    std::this_thread::sleep_for(std::chrono::seconds(3));
    game.Signal(SIGTERM);
    // 0 means the game handled the signal and left by itself; a process killed by SIGTERM would
    // give -1.
    ASSERT_EQ(game.Wait(), 0) << game.Stderr();
    std::smatch coins;
    const std::string out = game.Stdout();
    ASSERT_TRUE(std::regex_search(out, coins, std::regex("coins (\\d+)"))) << out;
    // The printed coins are those of this run alone. With 100 stored before and "coins 7" printed,
    // the store must hold 107.
    EXPECT_EQ(StoredCoins(), coinsBefore + std::stoi(coins[1])) << out;
}

TEST_F(GameBinaryTest, AHeadlessMissionRunEndsByItselfAndPrintsTheCauseOfItsLoss) {
    std::string err;
    std::string out;
    // No --frames here: the loss has to end the run. If it did not, Wait would give up after its
    // 120 seconds and return -1.
    ASSERT_EQ(Run({"--headless", "--no-draw", "--level", "M 1 T", "--hold", "left"}, &err, &out), 0) << err;
    EXPECT_THAT(out, ::testing::StartsWith("lost (DeadDriver); distance "));
}

TEST_F(GameBinaryTest, ARecordedClipHoldsEveryThirdDrawnFrameAtTheClipsSize) {
    const fs::path clip = root_.Path() / "boot.mp4";
    std::string err;
    ASSERT_EQ(Run({"--headless", "--frames", "30", "--record-clip", clip.string()}, &err), 0) << err;
    engine::video::VideoDecoder decoder(clip);
    EXPECT_EQ(decoder.width(), 480);
    EXPECT_EQ(decoder.height(), 270);
    // One picture stands for three game frames of 1/61 s each, about 0.049 s, so the clip plays at
    // the speed of the game.
    EXPECT_NEAR(decoder.frameSeconds(), 3.0 / 61, 1e-6);
    int pictures = 0;
    // Peek gives nothing after the last picture, which ends the count. 30 frames with every third
    // one kept make 10.
    for (; decoder.Peek(); decoder.Pop()) ++pictures;
    EXPECT_EQ(pictures, 10);
}

}  // namespace
