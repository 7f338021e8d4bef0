// Tests of the device clocks: the desktop local time in a set zone, the manual double, and the
// clocks' slot in the service registry.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <memory>
#include <optional>
#include <string>

#include "engine/platform/DeviceClock.h"
#include "engine/platform/Services.h"
#include "tests/support/ScopedTimeZoneEnv.h"

namespace {

using namespace std::chrono_literals;
using namespace engine::platform;

class DesktopDeviceClockTest : public test_support::ScopedTimeZoneEnvTest {};

TEST_F(DesktopDeviceClockTest, LocalTimeIsUtcInTheDeviceZone) {
    ::setenv("TZ", "IRST-3:30", 1);
    // POSIX zone strings count west as positive, so IRST-3:30 is 3 h 30 min ahead of UTC, and that
    // offset is subtracted below.
    const DesktopDeviceClock clock;
    // The local reading is taken between two UTC readings, so the test holds even if a second
    // ticks over in the middle.
    const std::int64_t before = clock.UtcNowSeconds();
    const auto local = clock.LocalNow();
    const std::int64_t after = clock.UtcNowSeconds();

    const std::int64_t localAsUtc = (local.time_since_epoch() - (3h + 30min)).count();
    EXPECT_GE(localAsUtc, before);
    EXPECT_LE(localAsUtc, after);
}

TEST(ManualDeviceClockTest, WallClockChangesLeaveTheMonotonicClockAlone) {
    ManualDeviceClock clock(1'000, 2h);
    clock.Advance(10.5);
    // The wall clock reports whole seconds, 1000 + 10 = 1010, while the monotonic clock keeps the
    // half.
    EXPECT_EQ(clock.UtcNowSeconds(), 1'010);
    EXPECT_EQ(clock.MonotonicSeconds(), 10.5);

    clock.SetWallClock(500);
    EXPECT_EQ(clock.UtcNowSeconds(), 500);
    EXPECT_EQ(clock.MonotonicSeconds(), 10.5);
    // Local time follows the new wall clock plus the fixed offset: 500 + 7200 = 7700 s.
    EXPECT_EQ(clock.LocalNow(), std::chrono::local_seconds(500s + 2h));
}

class DeviceClockServiceTest : public testing::Test {
protected:
    // The registry is shared between tests, so a replaced clock must not outlive its test.
    void TearDown() override { Services::ResetToDefaults(); }
};

TEST_F(DeviceClockServiceTest, DesktopByDefaultUntilReplaced) {
    EXPECT_NE(dynamic_cast<DesktopDeviceClock*>(&Services::DeviceClock()), nullptr);
    Services::SetDeviceClock(std::make_unique<ManualDeviceClock>(42));
    EXPECT_EQ(Services::DeviceClock().UtcNowSeconds(), 42);
    // Passing null brings the default clock back.
    Services::SetDeviceClock(nullptr);
    EXPECT_NE(dynamic_cast<DesktopDeviceClock*>(&Services::DeviceClock()), nullptr);
}

}  // namespace
