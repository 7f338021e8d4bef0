// The settings file: a value of the wrong type is warned about once, with its key and the type
// the game wanted, and the caller's default is used.
#include <gmock/gmock.h>

#include <fstream>

#include "engine/core/Settings.h"
#include "tests/engine/storage/TempFolder.h"
#include "tests/support/LogCapture.h"

namespace engine {
namespace {

// Reads a file that holds a wrong-typed value for each kind of getter, then compares the returned
// defaults and the full list of warnings. The capture is made after Load, so the list covers the
// getters alone, in the order they were called. Since the match is exact, good values and missing
// keys must stay silent.
TEST(SettingsTest, AValueOfTheWrongTypeIsWarnedOnceAndTheDefaultIsUsed) {
    testing::TempFolder folder;
    std::ofstream(folder.Path() / "settings.json")
        << R"({"net.offline":"yes","backend.host":42,"frames":1.5,"big":3000000000,)"
           R"("scale":"2","name":"ok","on":true})";
    Settings settings;
    settings.Load(folder.Path() / "settings.json");
    test_support::LogCapture log;

    EXPECT_FALSE(settings.GetBool("net.offline", false));
    // The second read gives the default again but adds no second warning.
    EXPECT_FALSE(settings.GetBool("net.offline", false));
    EXPECT_EQ(settings.GetString("backend.host", "fallback"), "fallback");
    // 1.5 has a fraction and 3000000000 is above the int maximum of 2147483647; neither is rounded
    // or clipped.
    EXPECT_EQ(settings.GetInt("frames", 7), 7);
    EXPECT_EQ(settings.GetInt("big", 7), 7);
    // Text that looks like a number is not converted.
    EXPECT_EQ(settings.GetDouble("scale", 0.5), 0.5);
    EXPECT_EQ(settings.GetString("name", ""), "ok");
    EXPECT_TRUE(settings.GetBool("on", false));
    EXPECT_EQ(settings.GetInt("missing", 3), 3);

    EXPECT_THAT(log.Of(LogType::Warning),
                ::testing::ElementsAre("settings.json: net.offline must be a boolean; using the default",
                                       "settings.json: backend.host must be a text; using the default",
                                       "settings.json: frames must be a whole number; using the default",
                                       "settings.json: big must be a whole number; using the default",
                                       "settings.json: scale must be a number; using the default"));
}

}  // namespace
}  // namespace engine
