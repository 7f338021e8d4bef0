// Level sections: a registered section is read once when its file loads, and its scene is built
// from what was read.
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

/// A section of signs.
struct Signs final : LevelSectionDef {
    explicit Signs(int n) : count(n) {}
    // Const, because the section read from the file is shared as a pointer to const and building a
    // scene must not alter it. The equal names let a test count the signs.
    void Build(engine::Engine& e, const LevelFile&) const override {
        for (int i = 0; i < count; ++i) e.CreateObject("Sign");
    }
    int count;
};

class LevelSectionsTest : public DrivingTest {
protected:
    // A section kind is a key with a reader. The reader receives the part of the file under that
    // key, and what it returns is kept with the level until the scene is built. Registration must
    // come before loading, or the key is refused as unknown.
    LevelSectionsTest() {
        LevelSections::Of(engine()).Register(
            {"signs", [](const DataFileReader& section) {
                 const int count = section.Int("count", 0);
                 // Fail must not return, as the section is created right after it. It takes the
                 // field's name within the section, and the error carries the full path,
                 // /signs/count.
                 if (count < 1) section.Fail("count", "expected at least 1");
                 return std::make_shared<const Signs>(count);
             }});
    }

    /// The shipped test track with a "signs" section holding `count`.
    std::filesystem::path TrackWithSigns(int count) {
        auto json = test_support::ReadJson(kData / "levels" / "test-track.level.json");
        // The rest of the track stays as shipped, so a refusal can come only from this section.
        json["signs"] = {{"count", count}};
        const auto file = dir_.path() / "signs.level.json";
        std::ofstream(file) << json.dump();
        return file;
    }
    test_support::TempDir dir_;
};

TEST_F(LevelSectionsTest, ASectionIsCheckedOnLoadAndBuiltWithTheScene) {
    const LevelSections& kinds = LevelSections::Of(engine());
    try {
        // A count of 0 has to be refused while loading, before any scene exists.
        LoadLevelFile(TrackWithSigns(0), kinds);
        FAIL() << "accepted";
    } catch (const DataFileError& e) {
        EXPECT_THAT(e.what(), testing::HasSubstr("/signs/count"));
    }
    LevelFile level = LoadLevelFile(TrackWithSigns(3), kinds);
    // A name of its own keeps this scene apart from the track it was made from.
    level.sceneName = "Signs";
    LevelScenes::Register(engine(), std::move(level));
    engine().LoadScene("Signs");
    EXPECT_EQ(engine().FindObjectsByName("Sign", true).size(), 3u);
    EXPECT_NE(LevelHandler::Instance.Get(), nullptr);  // no mode section: a test drive
}

TEST_F(LevelSectionsTest, SectionKindsLevelScenesAndCarsStayWithTheirEngine) {
    LevelFile level = LoadLevelFile(TrackWithSigns(3), LevelSections::Of(engine()));
    level.sceneName = "Signs";
    LevelScenes::Register(engine(), std::move(level));
    // Both registries must be filled before the restart, or finding them empty afterwards would
    // prove nothing.
    ASSERT_NE(LevelScenes::Find(engine(), "Signs"), nullptr);
    ASSERT_FALSE(CarTemplates::Registered(engine()).empty());

    Restart();
    EXPECT_EQ(LevelScenes::Find(engine(), "Signs"), nullptr);
    EXPECT_TRUE(CarTemplates::Registered(engine()).empty());
    // The count is valid, so only the key can be wrong: the fixture registered "signs" with the
    // first engine, and Of(engine()) now gives the sections of the new one.
    EXPECT_THAT(test_support::RejectionOf<DataFileError>([&] {
                    LoadLevelFile(TrackWithSigns(3), LevelSections::Of(engine()));
                }),
                testing::HasSubstr("/signs: unknown key"));
}

}  // namespace
}  // namespace driving_test
