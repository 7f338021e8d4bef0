// Tests of the desktop notification service (schedule kept and logged) and its registry slot.
#include <gmock/gmock.h>

#include <memory>

#include "engine/platform/Notifications.h"
#include "engine/platform/Services.h"
#include "tests/support/LogCapture.h"

namespace {

using namespace std::chrono_literals;
using namespace engine::platform;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Schedules reminders on the desktop service and reads them back from its list and from the
// captured log, then swaps the service behind the registry. The helper fills every field but title
// and time with fixed values, so two reminders differ in those alone. Registry slots are reached
// through static calls and outlive a test, so the fixture puts the defaults back after each one.
Notification Reminder(const char* title, std::chrono::local_seconds fireTime) {
    return {.title = title,
            .body = "body text",
            .largeIcon = "icon_1",
            .smallIcon = "icon_0",
            .color = {0.1f, 0.2f, 0.3f, 1.0f},
            .fireTime = fireTime,
            .channelId = "default_channel"};
}

TEST(DesktopNotificationsTest, KeepsTheScheduleAndLogsOneLinePerPostAndCancel) {
    test_support::LogCapture log;
    DesktopNotifications notifications;
    EXPECT_TRUE(notifications.HasPermission());
    // 2023-11-14 22:13:20 as local wall time.
    const auto first = Reminder("Come back", std::chrono::local_seconds(1'700'000'000s));
    // Sixty seconds after the first, hence 22:14:20 in the second log line.
    const auto second = Reminder("Wheel", std::chrono::local_seconds(1'700'000'060s));

    notifications.Schedule(first);
    notifications.Schedule(second);
    EXPECT_THAT(notifications.Scheduled(), ElementsAre(first, second));
    notifications.CancelAll();
    EXPECT_THAT(notifications.Scheduled(), IsEmpty());

    // Cancelling two notifications gives one line with their count, and an extra line at this
    // level would fail the match.
    EXPECT_THAT(
        log.Of(engine::LogType::Log),
        ElementsAre(
            "Notification scheduled for 2023-11-14 22:13:20 (local) on default_channel: Come back",
            "Notification scheduled for 2023-11-14 22:14:20 (local) on default_channel: Wheel",
            "Notifications cancelled: 2"));
}

class NotificationServiceTest : public testing::Test {
protected:
    void TearDown() override { Services::ResetToDefaults(); }
};

TEST_F(NotificationServiceTest, DesktopByDefaultUntilReplaced) {
    EXPECT_NE(dynamic_cast<DesktopNotifications*>(&Services::Notifications()), nullptr);
    // Built with false it denies permission, which the desktop service grants, so the next answer
    // shows who serves.
    Services::SetNotifications(std::make_unique<RecordingNotifications>(false));
    EXPECT_FALSE(Services::Notifications().HasPermission());
    // Null selects the desktop service again instead of leaving the slot empty.
    Services::SetNotifications(nullptr);
    EXPECT_NE(dynamic_cast<DesktopNotifications*>(&Services::Notifications()), nullptr);
}

}  // namespace
