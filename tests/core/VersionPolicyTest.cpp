// The version comparison and the policy a server's version config sets for this build.
#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "core/VersionPolicy.h"

namespace {

using VersionPolicy::CompareVersions;
using VersionPolicy::Decide;

// Tests a version comparison and, built on it, the decision whether a build must update. The
// comparison gives a sign, or no value when either side is unreadable; the decision turns that
// missing value into a forced update and reports the reason through a log callback. Parts compare
// as numbers, so 1.10 is above 1.9, and absent trailing parts count as 0, so 1.2 equals 1.2.0.
// Spaces around the whole version are ignored, but a space inside it makes it unreadable.
TEST(VersionPolicyTest, CompareVersionsOrdersPartsAndFailsOnAnyPartThatIsNoWholeNumber) {
    const struct {
        const char* a;
        const char* b;
        std::optional<int> expected;
    } cases[] = {
        {"1.2", "1.2.0", 0},
        {" 1.4.0 ", "1.4", 0},
        {"1.1.5", "1.2", -1},
        {"1.10", "1.9", 1},
        {"0.9", "1.0.0", -1},
        {"2147483647", "2147483646", 1},
        {"1.a", "2", std::nullopt},
        {"1.0", "", std::nullopt},
        {"   ", "1", std::nullopt},
        {"1..2", "1", std::nullopt},
        {"1.", "1", std::nullopt},
        {"-1", "1", std::nullopt},
        {"+1", "1", std::nullopt},
        {"1. 2", "1.2", std::nullopt},
        // A part too big for an int is as unreadable as a letter, not a wrapped number.
        {"1.2147483648", "1.0", std::nullopt},
        {"1", "99999999999999999999", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CompareVersions(c.a, c.b), c.expected) << '"' << c.a << "\" vs \"" << c.b << '"';
    }
}

// With min 1.0.0 and target 1.2, a version at the target needs nothing, 1.1.5 and 1.0 lie from min
// up to below the target and get the optional update, and 0.9 is below min and is forced. A config
// without an entry for the sign asks for nothing and logs nothing.
TEST(VersionPolicyTest, DecideReadsTheEntryOfTheBuildsSignAndForcesOnAnythingUnreadable) {
    constexpr const char* kPolicy = R"({"m":{"min":"1.0.0","target":"1.2"}})";
    const struct {
        const char* config;
        const char* version;
        updateNeedStatus status;
        // True once the entry supplies both min and target as non-blank text, even if comparing
        // them then fails.
        bool fromEntry;
        // The exact lines expected. "dev" compares with neither bound, yet only the target failure
        // is logged, so one reason is reported and the target's comes first. The part 4294967296
        // is 2^32: wrapped to 32 bits it would read as 0 and give a mere NeedUpdate.
        std::vector<std::string> log;
    } cases[] = {
        {kPolicy, "1.2.0", updateNeedStatus::NeedNot, true, {}},
        {kPolicy, "1.1.5", updateNeedStatus::NeedUpdate, true, {}},
        {kPolicy, "1.0", updateNeedStatus::NeedUpdate, true, {}},
        {kPolicy, "0.9", updateNeedStatus::NeedForceUpdate, true, {}},
        {R"({"b":{"min":"9.0","target":"9.0"}})", "0.1", updateNeedStatus::NeedNot, false, {}},
        {R"({"m":{"min":"1.a","target":"2"}})", "1.0", updateNeedStatus::NeedForceUpdate, true,
         {" Update : failed to compare with min version, forcing update"}},
        {R"({"m":{"min":"1.0","target":"2.4294967296"}})", "1.0",
         updateNeedStatus::NeedForceUpdate, true,
         {" Update : failed to compare with target version, forcing update"}},
        {kPolicy, "dev", updateNeedStatus::NeedForceUpdate, true,
         {" Update : failed to compare with target version, forcing update"}},
        {R"({"m":{"min":" 1.0 ","target":" 1.2 "}})", "1.2", updateNeedStatus::NeedNot, true, {}},
        {R"([{"m":{}}])", "1.0", updateNeedStatus::NeedForceUpdate, false,
         {" Update : invalid version config root, forcing update"}},
        {R"({"m":"1.2"})", "1.0", updateNeedStatus::NeedForceUpdate, false,
         {" Update : invalid store version config, forcing update"}},
        {R"({"m":{"min":"1.0"}})", "1.0", updateNeedStatus::NeedForceUpdate, false,
         {" Update : missing min/target version, forcing update"}},
        {R"({"m":{"min":"  ","target":"2"}})", "1.0", updateNeedStatus::NeedForceUpdate, false,
         {" Update : missing min/target version, forcing update"}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> log;
        const auto decision = Decide(c.config, "m", c.version, [&](std::string_view line) {
            log.emplace_back(line);
        });
        EXPECT_EQ(decision.status, c.status) << c.config << " at " << c.version;
        EXPECT_EQ(decision.fromEntry, c.fromEntry) << c.config << " at " << c.version;
        EXPECT_EQ(log, c.log) << c.config << " at " << c.version;
    }
}

TEST(VersionPolicyTest, AConfigThatDoesNotParseForcesTheUpdateAndSaysWhy) {
    // The middle config is valid JSON, but its min is a number. That counts as a parse failure,
    // unlike an absent or blank min, which has its own message.
    for (const char* config : {"not json", R"({"m":{"min":1,"target":"2"}})", "{\"m\":"}) {
        std::vector<std::string> log;
        const auto decision =
            Decide(config, "m", "1.0", [&](std::string_view line) { log.emplace_back(line); });
        EXPECT_EQ(decision.status, updateNeedStatus::NeedForceUpdate) << config;
        // An assertion that stops the test, because log[0] is read next.
        ASSERT_EQ(log.size(), 1u) << config;
        EXPECT_THAT(log[0], testing::StartsWith(" Update : version config parse failed ("))
            << config;
        EXPECT_THAT(log[0], testing::EndsWith("), forcing update")) << config;
    }
}

}  // namespace
