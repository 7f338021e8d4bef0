// Local notifications: the first-frame setup, the reminders posted on leave and cancelled on
// return, and the wheel-ready reminder.
#include <gmock/gmock.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <set>
#include <string>

#include "core/NotificationManager.h"
#include "engine/platform/Services.h"
#include "tests/support/HeadlessEngine.h"

namespace {

using namespace std::chrono_literals;
using engine::platform::ManualDeviceClock;
using engine::platform::Notification;
using engine::platform::NotificationChannel;
using engine::platform::RecordingNotifications;
using engine::platform::Services;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Runs NotificationManager in a headless engine and compares what a recording notification service
// holds after the app is paused and resumed. The fixture puts a hand-moved clock and the recorder
// into Services and keeps raw pointers to both, so a test can move time and read the results.
// Build comes first in each test, since it installs the recorder and runs the manager's first
// frame.
constexpr std::int64_t kDeviceStart = 1'700'000'000;
// Local time is 12600 seconds off UTC, so a reminder computed in UTC would miss the expected fire
// time.
constexpr auto kTehranOffset = 3h + 30min;

// Holds the icons, colour and channel that ordinary and wheel reminders share. The channel id has
// to equal the one registered in the first frame.
Notification Expected(const std::string& title, const std::string& body,
                      std::chrono::local_seconds fireTime) {
    return {.title = title,
            .body = body,
            .largeIcon = "icon_1",
            .smallIcon = "icon_0",
            .color = {0.145f, 0.341f, 0.788f, 1.0f},
            .fireTime = fireTime,
            .channelId = "default_channel"};
}

class NotificationManagerTest : public test_support::HeadlessEngineTest {
protected:
    NotificationManagerTest() {
        auto clock = std::make_unique<ManualDeviceClock>(kDeviceStart, kTehranOffset);
        // Services owns the clock after the move, so this pointer is valid only while that clock
        // stays installed.
        device_ = clock.get();
        Services::SetDeviceClock(std::move(clock));
    }
    void TearDown() override {
        HeadlessEngineTest::TearDown();
        Services::ResetToDefaults();
    }

    /// The manager on a fresh object, after its first frame.
    NotificationManager& Build(bool permissionGranted = true) {
        auto service = std::make_unique<RecordingNotifications>(permissionGranted);
        notifications_ = service.get();
        // In place before the manager exists, because its first frame already asks for permission,
        // registers the channel and cancels.
        Services::SetNotifications(std::move(service));
        auto& manager =
            engine().CreateObject("Notification Manager").AddComponent<NotificationManager>();
        engine().AdvanceFrames(1);
        return manager;
    }
    std::chrono::local_seconds LocalNow() const { return device_->LocalNow(); }
    void Leave() { engine().SetApplicationPaused(true); }
    void Return() { engine().SetApplicationPaused(false); }

    ManualDeviceClock* device_ = nullptr;
    RecordingNotifications* notifications_ = nullptr;
};

TEST_F(NotificationManagerTest, FirstFrameAsksPermissionWhenMissingRegistersChannelAndClears) {
    for (const bool granted : {true, false}) {
        // Each pass installs a new recorder, so the counts start from zero, and instance must
        // point to the newest manager.
        NotificationManager& manager = Build(granted);
        EXPECT_EQ(NotificationManager::instance.Get(), &manager);
        EXPECT_EQ(notifications_->PermissionRequests(), granted ? 0 : 1);
        EXPECT_THAT(notifications_->Channels(),
                    ElementsAre(NotificationChannel{"default_channel", "Default Channel",
                                                    "Generic notifications", 2}));
        EXPECT_EQ(notifications_->CancelAlls(), 1);
    }
}

TEST_F(NotificationManagerTest, LeavingPostsEachReminderFromNowAndSkipsEmptyOnes) {
    NotificationManager& manager = Build();
    // Fire times are minutes after leaving: 10080 is 7 x 24 x 60, one week. The entry without
    // texts posts nothing and leaves its neighbours in order.
    manager.BackToGamenotifications = {
        {.dilogNotifs = {{"بیا", "منتظرتیم"}}, .fireTime = 60},
        {.dilogNotifs = {}, .fireTime = 10},
        {.dilogNotifs = {{"یه هفته", "گذشت"}}, .fireTime = 10080},
    };
    const auto left = LocalNow();

    Leave();

    EXPECT_THAT(notifications_->Scheduled(),
                ElementsAre(Expected("بیا", "منتظرتیم", left + 60min),
                            Expected("یه هفته", "گذشت", left + 10080min)));
}

TEST_F(NotificationManagerTest, ReturningCancelsAllAndTheNextLeaveCountsFromThen) {
    NotificationManager& manager = Build();
    manager.BackToGamenotifications = {{.dilogNotifs = {{"بیا", "منتظرتیم"}}, .fireTime = 60}};
    Leave();
    // These 600 seconds and the 300 below put the second leave 15 minutes after the first, so the
    // new reminder falls 75 minutes after the first leave, not 60.
    device_->Advance(600);
    Return();
    EXPECT_THAT(notifications_->Scheduled(), IsEmpty());
    EXPECT_EQ(notifications_->CancelAlls(), 2);  // the first frame's and the return's

    device_->Advance(300);
    const auto secondLeave = LocalNow();
    Leave();
    EXPECT_THAT(notifications_->Scheduled(),
                ElementsAre(Expected("بیا", "منتظرتیم", secondLeave + 60min)));
}

TEST_F(NotificationManagerTest, EachLeavePicksOneOfTheReminderTexts) {
    NotificationManager& manager = Build();
    manager.BackToGamenotifications = {
        {.dilogNotifs = {{"a", "1"}, {"b", "2"}, {"c", "3"}}, .fireTime = 5}};
    std::set<std::string> picked;
    // If the choice among the three texts is even, 100 leaves miss a given one with a chance of
    // (2/3)^100, about 2.5e-18. Title and body are joined so that a mixed pair such as a2 would
    // show.
    for (int leave = 0; leave < 100; ++leave) {
        Leave();
        ASSERT_EQ(notifications_->Scheduled().size(), 1u);
        const Notification& posted = notifications_->Scheduled().front();
        picked.insert(posted.title + posted.body);
        Return();
    }
    EXPECT_EQ(picked, (std::set<std::string>{"a1", "b2", "c3"}));
}

TEST_F(NotificationManagerTest, WheelReminderIsPostedOnEveryLeaveUntilItsTimeHasPassed) {
    NotificationManager& manager = Build();
    Leave();
    EXPECT_THAT(notifications_->Scheduled(), IsEmpty());  // no spin yet
    Return();

    const auto ready = LocalNow() + 30min;
    manager.SetWOFNotification(30.0f);
    EXPECT_THAT(notifications_->Scheduled(), IsEmpty());  // prepared, not posted

    const Notification wheel =
        Expected("گردونه شانس آماده است!", "یبار دیگه شانست رو امتحان کن", ready);
    // The waits add up: 0, 1200 and 599 seconds make 1799, one second short of the 1800 the wheel
    // needs. The fire time was fixed when the reminder was prepared, so it is the same at each
    // leave.
    for (const double wait : {0.0, 20.0 * 60, 9.0 * 60 + 59}) {
        device_->Advance(wait);
        Leave();
        EXPECT_THAT(notifications_->Scheduled(), ElementsAre(wheel)) << wait;
        Return();
    }

    device_->Advance(1);  // the wheel is ready now
    Leave();
    EXPECT_THAT(notifications_->Scheduled(), IsEmpty());
}

TEST_F(NotificationManagerTest, WheelReminderTimeThatIsNoTimeIsRefused) {
    NotificationManager& manager = Build();
    // A valid reminder comes first, so the final leave shows that a refused value does not replace
    // it. NaN, infinity and 1e30 fit no integer time, and converting them to one is undefined in
    // C++.
    manager.SetWOFNotification(10.0f);
    for (const float minutes : {NAN, INFINITY, 1e30f}) {
        manager.SetWOFNotification(minutes);
        EXPECT_TRUE(log_.Contains(engine::LogType::Error, "wheel reminder time out of range"));
    }
    Leave();
    EXPECT_THAT(notifications_->Scheduled(),
                ElementsAre(Expected("گردونه شانس آماده است!", "یبار دیگه شانست رو امتحان کن",
                                     LocalNow() + 10min)));
}

}  // namespace
