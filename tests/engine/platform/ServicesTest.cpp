// Tests of the platform service registry: desktop defaults, replacement and reset.
#include "engine/platform/Services.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>

namespace {

using namespace std::chrono_literals;
using namespace engine::platform;

// Asks the registry's static accessors which implementation serves each slot, by dynamic type or
// by address, before and after replacing it. The slots outlive a single test, so the fixture
// resets them afterwards, also when an expectation failed.
class ServicesTest : public testing::Test {
protected:
    void TearDown() override { Services::ResetToDefaults(); }
};

TEST_F(ServicesTest, DesktopServicesByDefault) {
    EXPECT_NE(dynamic_cast<DesktopLinkOpener*>(&Services::Links()), nullptr);
    EXPECT_NE(dynamic_cast<DesktopTimeZone*>(&Services::TimeZone()), nullptr);
    EXPECT_NE(dynamic_cast<DesktopClipboard*>(&Services::Clipboard()), nullptr);
}

TEST_F(ServicesTest, ReplacementServesUntilReset) {
    auto links = std::make_unique<RecordingLinkOpener>();
    // Taken before the move, which leaves links empty. It is compared as an address while the
    // registry owns the object and is not used after the reset.
    LinkOpener* const replacement = links.get();
    Services::SetLinks(std::move(links));
    Services::SetTimeZone(std::make_unique<FixedTimeZone>(2h));
    Services::SetClipboard(std::make_unique<MemoryClipboard>());

    EXPECT_EQ(&Services::Links(), replacement);
    EXPECT_EQ(Services::TimeZone().BaseUtcOffset(), 2h);
    EXPECT_NE(dynamic_cast<MemoryClipboard*>(&Services::Clipboard()), nullptr);

    Services::ResetToDefaults();

    EXPECT_NE(dynamic_cast<DesktopLinkOpener*>(&Services::Links()), nullptr);
    EXPECT_NE(dynamic_cast<DesktopTimeZone*>(&Services::TimeZone()), nullptr);
    EXPECT_NE(dynamic_cast<DesktopClipboard*>(&Services::Clipboard()), nullptr);
}

TEST_F(ServicesTest, SettingNothingBringsBackTheDesktopService) {
    // A replacement goes in first; without it the check would pass even if setting null did
    // nothing.
    Services::SetTimeZone(std::make_unique<FixedTimeZone>(2h));
    Services::SetTimeZone(nullptr);

    EXPECT_NE(dynamic_cast<DesktopTimeZone*>(&Services::TimeZone()), nullptr);
}

}  // namespace
