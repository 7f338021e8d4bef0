// The data folder and every file the game writes in it are private to the player: folder 0700,
// files 0600, and an existing folder open to others is limited with one log line.
#include <gmock/gmock.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <string>

#include "engine/core/Engine.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/render/Image.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/Preferences.h"
#include "tests/engine/storage/TempFolder.h"
#include "tests/support/LogCapture.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

unsigned RightsOf(const fs::path& path) {
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) return 0xffff;
    return status.st_mode & 0777;
}

class DataFolderRightsTest : public ::testing::Test {
protected:
    fs::path Folder() const { return root_.Path() / "share" / "Jadde"; }

    testing::TempFolder root_;
    test_support::LogCapture log_;
};

TEST_F(DataFolderRightsTest, ANewFolderAndTheFilesTheGameWritesAreTheOwnersOnly) {
    ::umask(022);  // the usual default, which would leave every file readable by all
    Engine engine(EngineOptions{Folder()});
    EXPECT_EQ(RightsOf(Folder()), 0700u);
    EXPECT_EQ(RightsOf(root_.Path() / "share"), 0755u);  // a parent keeps the usual rights

    engine.preferences().SetInt("x", 1);
    ASSERT_TRUE(engine.preferences().Save());
    platform::DesktopDeviceInfo device;
    device.UniqueId();
    platform::JsonLinesFileSink("metrics.jsonl")({{"event", "x"}});
    render::Image(2, 2).SavePng(Folder() / "photo.png");

    for (const char* name : {"preferences.db", "device_id", "metrics.jsonl", "photo.png"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(RightsOf(Folder() / name), 0600u);
    }
    for (const auto& line : log_.lines())
        EXPECT_THAT(line.message, ::testing::Not(::testing::HasSubstr("Data folder")));
}

TEST_F(DataFolderRightsTest, AnOpenFolderIsLimitedWithOneLineAndAPrivateOneSilently) {
    fs::create_directories(Folder());
    fs::permissions(Folder(), fs::perms(0755));
    PrepareDataFolder(Folder());
    EXPECT_EQ(RightsOf(Folder()), 0700u);
    PrepareDataFolder(Folder());
    const auto lines = log_.lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_THAT(lines[0].message, ::testing::HasSubstr(Folder().string()));
    EXPECT_THAT(lines[0].message, ::testing::HasSubstr("755"));
}

}  // namespace
}  // namespace engine
