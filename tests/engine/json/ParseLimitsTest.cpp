// The depth and size limits refused before a tree is built, and brackets inside strings left
// uncounted.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/core/Settings.h"
#include "engine/json/ParseLimits.h"
#include "engine/json/Record.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

namespace engine::json {
namespace {

// Builds texts that are too deep or too long and checks that every way into the parser refuses
// them: the limit check itself, the throwing and optional parsers, records and the settings file.
// Nested gives that many arrays inside each other, so Nested(4) is [[[[]]]].
std::string Nested(int depth) { return std::string(depth, '[') + std::string(depth, ']'); }

TEST(ParseLimitsTest, DepthAndSizeAreCheckedBeforeParsing) {
    const ParseLimits limits{.maxDepth = 4, .maxBytes = 64};
    struct Case {
        std::string text;
        bool accepted;
    };
    // Four levels are the last accepted. Brackets inside strings do not count, even after an
    // escaped quote; the nested objects are five deep, and 70 digits with two brackets make 72
    // bytes, over the 64 allowed.
    const Case cases[] = {
        {Nested(4), true},
        {Nested(5), false},
        {R"({"a":"[[[[[[[[[[","b":"\"{{{{{{"})", true},
        {R"({"a":{"b":{"c":{"d":{}}}}})", false},
        {"[" + std::string(70, '1') + "]", false},
    };
    for (const Case& c : cases) {
        // LimitViolation gives something only when a limit is broken, hence the negation.
        EXPECT_EQ(!LimitViolation(c.text, limits), c.accepted) << c.text;
        EXPECT_EQ(TryParseWithin(c.text, limits).has_value(), c.accepted) << c.text;
    }
}

TEST(ParseLimitsTest, AHundredThousandDeepReplyIsRefusedWithoutQuotingIt) {
    const std::string deep = Nested(100000);
    try {
        // No limits are passed, so this shows the default depth of 64.
        ParseWithin(deep);
        FAIL() << "accepted";
    } catch (const JsonError& e) {
        EXPECT_STREQ(e.what(), "JSON nested deeper than 64 levels");
    }
}

struct Flag {
    bool on = false;
};
JADDE_RECORD(Flag, on)

TEST(ParseLimitsTest, RecordsAndTheSettingsFileRefuseADeepText) {
    const std::string deep = R"({"on":)" + Nested(100000) + "}";
    EXPECT_THROW(FromJson<Flag>(deep), JsonError);
    EXPECT_FALSE(TryParse(deep));

    const test_support::TempDir folder;
    const auto file = folder.path() / "settings.json";
    std::ofstream(file) << R"({"net.allow_http":true,"x":)" << Nested(100000) << "}";
    const test_support::LogCapture log;
    Settings settings;
    settings.Load(file);
    // The file says true, yet the default comes back: one deep value makes the whole file refused,
    // even the keys before it.
    EXPECT_FALSE(settings.GetBool("net.allow_http", false));
    EXPECT_TRUE(log.Contains(LogType::Error, "is JSON nested deeper than 64 levels"));
}

TEST(ParseLimitsTest, ParseErrorsNameThePositionOnly) {
    EXPECT_THROW(ParseWithin(R"({"password":"hunter2",)"), JsonError);
    try {
        // Well-formed JSON, but the number overflows a double; the message must not repeat it.
        ParseWithin(R"({"a":1e400})");
        FAIL() << "accepted";
    } catch (const JsonError& e) {
        EXPECT_EQ(std::string(e.what()).find("1e400"), std::string::npos);
    }
}

}  // namespace
}  // namespace engine::json
