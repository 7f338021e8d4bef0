// Tests of the desktop time zone's standard offset, with the zone set through TZ.
#include "engine/platform/TimeZone.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>
#include "tests/support/ScopedTimeZoneEnv.h"

namespace {

using namespace std::chrono_literals;

class DesktopTimeZoneTest : public test_support::ScopedTimeZoneEnvTest {};

// POSIX zone rules, so the cases need no zone database on the machine.
TEST_F(DesktopTimeZoneTest, BaseUtcOffsetLeavesDaylightSavingOut) {
    const struct {
        const char* tz;
        std::chrono::seconds expected;
    } cases[] = {
        {"UTC0", 0s},
        {"IRST-3:30", 3h + 30min},
        {"IRST-3:30IRDT,J79/24,J263/24", 3h + 30min},  // daylight saving in the northern summer
        {"CET-1CEST,M3.5.0,M10.5.0/3", 1h},
        {"AEST-10AEDT,M10.1.0,M4.1.0/3", 10h},  // daylight saving in the southern summer
        {"EST5EDT,M3.2.0,M11.1.0", -5h},
    };
    for (const auto& c : cases) {
        ::setenv("TZ", c.tz, 1);
        EXPECT_EQ(engine::platform::DesktopTimeZone().BaseUtcOffset(), c.expected) << c.tz;
    }
}

}  // namespace
