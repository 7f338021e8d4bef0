// Tests of the shared tools: URL escaping, the Iran zone test, the contact mail, labels, layers.
#include "core/KelPublicTools.h"

#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Settings.h"
#include "engine/platform/Services.h"

namespace {

using namespace std::chrono_literals;
using engine::platform::Services;
using KelTools::KelPublicTools;

TEST(KelPublicToolsTest, MyEscapeURLKeepsOnlyFormSafeCharacters) {
    // A space becomes %20 rather than the plus sign of form encoding, and a literal plus is
    // escaped too. Text outside ASCII is escaped byte by byte in UTF-8, so each of the four
    // Persian letters gives two escapes.
    const struct {
        const char* text;
        const char* expected;
    } cases[] = {
        {"", ""},
        {"AZaz09-_.*", "AZaz09-_.*"},
        {"a b", "a%20b"},
        {"a+b", "a%2Bb"},
        {"&=?#%", "%26%3D%3F%23%25"},
        {"line\r\nnext", "line%0D%0Anext"},
        {"a@b/c~", "a%40b%2Fc%7E"},
        {"سلام", "%D8%B3%D9%84%D8%A7%D9%85"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(KelPublicTools::MyEscapeURL(c.text), c.expected) << c.text;
    }
}

TEST(KelPublicToolsTest, ConvertToSwitchLabelNamesTheRangeTruncatedTowardZero) {
    // The lower bound is number / rangeSize * rangeSize: 23 gives 20, and -15 gives -10.
    // Truncation puts -5 into 0 to 10, a range that does not contain it. A size of 0 must not
    // reach the division. The last two cases need arithmetic wider than int: 2147483640 + 10
    // exceeds INT_MAX, and INT_MIN / -1 overflows.
    const struct {
        int number, rangeSize;
        const char* expected;
    } cases[] = {
        {23, 10, "switch_20_30"},
        {20, 10, "switch_20_30"},
        {-5, 10, "switch_0_10"},
        {-15, 10, "switch_-10_0"},
        {5, 0, "switch_0_0"},
        {INT_MAX, 10, "switch_2147483640_2147483650"},
        {INT_MIN, -1, "switch_-2147483648_-2147483649"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(KelPublicTools::ConvertToSwitchLabel(c.number, c.rangeSize), c.expected)
            << c.number << " in ranges of " << c.rangeSize;
    }
}

TEST(KelPublicToolsTest, GetLayerMaskNumberIsTheHighestSetBit) {
    // With several bits set the highest one wins, so 3 gives 1. An empty mask gives 31, the same
    // answer as a mask with the sign bit set, so the result alone cannot tell them apart.
    const struct {
        int mask, expected;
    } cases[] = {
        {1, 0}, {2, 1}, {3, 1}, {256, 8}, {INT_MAX, 30}, {0, 31}, {-1, 31}, {INT_MIN, 31},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(KelPublicTools::GetLayerMaskNumber(c.mask), c.expected) << c.mask;
    }
}

class KelPublicToolsServicesTest : public testing::Test {
protected:
    // The services and settings are shared by the whole process, so a replaced clock, link opener
    // or address would otherwise leak into the next test.
    void TearDown() override {
        Services::ResetToDefaults();
        engine::Settings::Current().Clear();
    }

    /// Puts a recording link opener in place; its list stays valid until teardown.
    const std::vector<std::string>& RecordLinks() {
        auto links = std::make_unique<engine::platform::RecordingLinkOpener>();
        // Taken before the move, which leaves the pointer null; the opener itself stays at the
        // same address under its new owner, so the reference still holds.
        const auto& urls = links->Urls();
        Services::SetLinks(std::move(links));
        return urls;
    }
};

TEST_F(KelPublicToolsServicesTest, CheckTimeZoneIsIranOnlyForAStandardOffsetOf0330) {
    // 4:30 is the Iranian summer offset and must not match; the negative case guards against
    // comparing only the size of the offset.
    const struct {
        std::chrono::seconds offset;
        bool expected;
    } cases[] = {
        {3h + 30min, true},
        {4h + 30min, false},
        {3h, false},
        {-(3h + 30min), false},
    };
    for (const auto& c : cases) {
        Services::SetTimeZone(std::make_unique<engine::platform::FixedTimeZone>(c.offset));
        EXPECT_EQ(KelPublicTools::CheckTimeZoneIsIran(), c.expected) << c.offset.count();
    }
}

TEST_F(KelPublicToolsServicesTest, SendEmailKeepsPlayerTextInsideSubjectAndBody) {
    const auto& opened = RecordLinks();

    KelPublicTools::SendEmail("Hi &body=x", "سلام\nخوب");

    // The ampersand and equals sign typed into the subject arrive as %26 and %3D, so they cannot
    // start a second body field, and the line break travels as %0A.
    EXPECT_EQ(opened,
              std::vector<std::string>{"mailto:support@jadde.game?subject=Hi%20%26body%3Dx"
                                       "&body=%D8%B3%D9%84%D8%A7%D9%85%0A%D8%AE%D9%88%D8%A8"});
}

TEST_F(KelPublicToolsServicesTest, SendEmailWritesToTheConfiguredAddress) {
    // Has to be set before SendEmail runs; the test above sets nothing and gets the default
    // address. TearDown clears the entry again.
    engine::Settings::Current().Set("contact.email", "help@example.org");
    const auto& opened = RecordLinks();

    KelPublicTools::SendEmail("a", "b");

    EXPECT_EQ(opened, std::vector<std::string>{"mailto:help@example.org?subject=a&body=b"});
}

}  // namespace
