// Level sections: a registered section is checked when its file loads and built into the scene.
#include <gmock/gmock.h>

#include <fstream>

#include "driving/level/LevelFile.h"
#include "driving/level/LevelScenes.h"
#include "driving/level/LevelSections.h"
#include "tests/driving/DrivingFixture.h"
#include "tests/support/JsonEdits.h"

using engine::data::DataFileError;
using engine::data::DataFileReader;

namespace driving_test {
namespace {

class LevelSectionsTest : public DrivingTest {
protected:
    ~LevelSectionsTest() override { LevelSections::Remove("signs"); }

    /// The shipped test track with a "signs" section holding `count`.
    std::filesystem::path TrackWithSigns(int count) {
        auto json = test_support::ReadJson(kData / "levels" / "test-track.level.json");
        json["signs"] = {{"count", count}};
        const auto file = dir_.path() / "signs.level.json";
        std::ofstream(file) << json.dump();
        return file;
    }
    test_support::TempDir dir_;
};

TEST_F(LevelSectionsTest, ASectionIsCheckedOnLoadAndBuiltWithTheScene) {
    LevelSections::Register(
        {"signs",
         [](const DataFileReader& section, const LevelFile&) {
             if (section.Int("count", 0) < 1) section.Fail("count", "expected at least 1");
         },
         [](engine::Engine& e, const DataFileReader& section, const LevelFile&) {
             for (int i = 0; i < section.Int("count", 0); ++i) e.CreateObject("Sign");
         }});
    try {
        LoadLevelFile(TrackWithSigns(0));
        FAIL() << "accepted";
    } catch (const DataFileError& e) {
        EXPECT_THAT(e.what(), testing::HasSubstr("/signs/count"));
    }
    LevelFile level = LoadLevelFile(TrackWithSigns(3));
    level.sceneName = "Signs";
    LevelScenes::Register(engine(), std::move(level));
    engine().LoadScene("Signs");
    EXPECT_EQ(engine().FindObjectsByName("Sign", true).size(), 3u);
    EXPECT_NE(LevelHandler::Instance.Get(), nullptr);  // no mode section: a test drive
}

}  // namespace
}  // namespace driving_test
