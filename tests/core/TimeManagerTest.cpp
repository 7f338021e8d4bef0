// The server clock, the remaining-time and race-time texts, and countdowns on the virtual clock.
#include <gmock/gmock.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/TimeManager.h"
#include "engine/platform/Services.h"
#include "engine/time/Clock.h"
#include "tests/support/HeadlessEngine.h"

namespace {

using engine::platform::ManualDeviceClock;
using engine::platform::Services;
using ::testing::ElementsAre;

// Runs the time manager on a hand-moved device clock, so the expected texts follow from exact
// seconds and no test waits. The fixture installs that clock before it creates the manager, and
// counts finished events in one shared counter. Formatting needs just the device clock to move,
// while countdown ticks also need the engine to run, so the countdown tests go through Pass, which
// moves both. They set the server time before starting a countdown, and bind first where the
// immediate tick has to be caught.
constexpr std::int64_t kDeviceStart = 1'700'000'000;
constexpr std::int64_t kServerTime = 1'750'000'000;

class TimeManagerTest : public test_support::HeadlessEngineTest {
protected:
    TimeManagerTest() {
        // The raw pointer is taken before the move, because Services holds the clock afterwards
        // and the tests still have to steer it.
        auto clock = std::make_unique<ManualDeviceClock>(kDeviceStart);
        device_ = clock.get();
        Services::SetDeviceClock(std::move(clock));
        manager_ = &engine().CreateObject("Time Manager").AddComponent<TimeManager>();
        finished_ = manager_->OnTimerFinished.Subscribe([this] { ++finishedCount_; });
    }
    // The base teardown runs first, so whatever it shuts down still sees the manual clock; the
    // reset then keeps that clock out of later tests.
    void TearDown() override {
        HeadlessEngineTest::TearDown();
        Services::ResetToDefaults();
    }

    /// Lets real time pass on the device and in the engine together.
    void Pass(double seconds) {
        // The device moves first because ticks inside the engine's advance read it. With 2 s left,
        // Pass(1.0) delivers the 1 s text; in the other order it would deliver 2 s again.
        device_->Advance(seconds);
        engine().Advance(seconds);
    }
    /// Collects the texts delivered to the countdown `id`.
    std::vector<std::string>& Collect(const std::string& id) {
        // References to std::map elements survive later insertions, so the listener and the test
        // can both hold this one while other ids are added.
        auto& texts = texts_[id];
        manager_->Bind(id, [&texts](const std::string& text) { texts.push_back(text); });
        return texts;
    }

    ManualDeviceClock* device_ = nullptr;
    TimeManager* manager_ = nullptr;
    int finishedCount_ = 0;
    engine::Subscription finished_;
    std::map<std::string, std::vector<std::string>> texts_;
};

TEST_F(TimeManagerTest, ServerClockFollowsElapsedDeviceTimeWhateverTheWallClockDoes) {
    EXPECT_EQ(TimeManager::Instance.Get(), manager_);
    EXPECT_EQ(manager_->GetCurrentServerTime(), kDeviceStart);
    device_->SetWallClock(kDeviceStart + 500);
    EXPECT_EQ(manager_->GetCurrentServerTime(), kDeviceStart + 500);  // device UTC until set

    manager_->SetServerTime(kServerTime);
    EXPECT_EQ(manager_->serverTime, kServerTime);
    EXPECT_EQ(manager_->localTimeWhenReceived, kDeviceStart + 500);
    EXPECT_EQ(manager_->GetCurrentServerTime(), kServerTime);

    // Elapsed time adds up to 10, 10, 15.5 and 16 s. The half second is cut from the third result
    // but not lost, since the last step reaches 16.
    const struct {
        double elapsed;
        std::int64_t wallJump;  // a manual or synced clock change during the wait
        std::int64_t expected;
    } steps[] = {
        {10.0, 0, kServerTime + 10},
        {0.0, -3600, kServerTime + 10},
        {5.5, +86400, kServerTime + 15},  // whole seconds
        {0.5, 0, kServerTime + 16},
    };
    for (const auto& step : steps) {
        device_->Advance(step.elapsed);
        device_->SetWallClock(device_->UtcNowSeconds() + step.wallJump);
        EXPECT_EQ(manager_->GetCurrentServerTime(), step.expected) << step.elapsed;
    }
}

// Below one day the text goes down to seconds; from 86400 s on it stops at minutes, so 90061 s (1
// day, 1 hour, 1 minute, 1 second) loses its last second.
TEST_F(TimeManagerTest, RemainingTimeTexts) {
    manager_->SetServerTime(kServerTime);
    const struct {
        std::int64_t remaining;
        const char* expected;
    } cases[] = {
        {1, "1 ثانیه"},
        {59, "59 ثانیه"},
        {60, "1 دقیقه و 0 ثانیه"},
        {3599, "59 دقیقه و 59 ثانیه"},
        {3600, "1 ساعت و 0 دقیقه و 0 ثانیه"},
        {86399, "23 ساعت و 59 دقیقه و 59 ثانیه"},
        {86400, "1 روز و 0 ساعت و 0 دقیقه"},
        {90061, "1 روز و 1 ساعت و 1 دقیقه"},
        {12 * 86400 + 5 * 3600 + 7 * 60 + 9, "12 روز و 5 ساعت و 7 دقیقه"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(manager_->FormatRemainingTime(kServerTime + c.remaining), c.expected)
            << c.remaining;
    }
    EXPECT_EQ(finishedCount_, 0);
}

// The formatting call itself raises the event, and the manager remembers the target: a second call
// at -5 s stays silent, while eventEnd, reached after 5 + 95 s, raises again.
TEST_F(TimeManagerTest, ReachedTargetGivesZeroTextAndRaisesOncePerTarget) {
    manager_->SetServerTime(kServerTime);
    const std::int64_t eventStart = kServerTime;
    const std::int64_t eventEnd = kServerTime + 100;

    EXPECT_EQ(manager_->FormatRemainingTime(eventStart), "0 ثانیه");
    EXPECT_EQ(finishedCount_, 1);
    device_->Advance(5);
    EXPECT_EQ(manager_->FormatRemainingTime(eventStart), "0 ثانیه");  // remaining -5
    EXPECT_EQ(finishedCount_, 1);

    device_->Advance(95);
    EXPECT_EQ(manager_->FormatRemainingTime(eventEnd), "0 ثانیه");
    EXPECT_EQ(finishedCount_, 2);
}

// Of 3,725,004 ms the whole hour goes, leaving 125,004 ms: 2 minutes, 5 seconds and 4 ms. Negative
// input is held at zero.
TEST_F(TimeManagerTest, FormatTime) {
    const struct {
        int milliseconds;
        const char* expected;
    } cases[] = {
        {0, "00 : 00 : 000"},
        {61'001, "01 : 01 : 001"},
        {59'999, "00 : 59 : 999"},
        {3'600'000 + 2 * 60'000 + 5'000 + 4, "02 : 05 : 004"},  // the hour is dropped
        {-1'500, "00 : 00 : 000"},
    };
    for (const auto& c : cases) EXPECT_EQ(TimeManager::FormatTime(c.milliseconds), c.expected);
}

TEST_F(TimeManagerTest, CountdownTicksEveryRealSecondAlsoWhilePaused) {
    manager_->SetServerTime(kServerTime);
    engine::Time::SetTimeScale(0.0f);
    auto& texts = Collect("event_end");

    manager_->StartCountdown("event_end", kServerTime + 2);
    EXPECT_THAT(texts, ElementsAre("2 ثانیه"));  // the first tick is immediate

    Pass(0.5);
    EXPECT_EQ(texts.size(), 1u);
    Pass(0.5);
    Pass(1.0);
    Pass(1.0);
    // Ticking goes on after the target is reached, hence the second zero text, but the event is
    // raised once.
    EXPECT_THAT(texts, ElementsAre("2 ثانیه", "1 ثانیه", "0 ثانیه", "0 ثانیه"));
    EXPECT_EQ(finishedCount_, 1);
}

TEST_F(TimeManagerTest, OneCountdownPerIdAndIdsRunSideBySide) {
    manager_->SetServerTime(kServerTime);
    auto& end = Collect("event_end");
    auto& start = Collect("event_start");

    manager_->StartCountdown("event_end", kServerTime + 100);
    manager_->StartCountdown("event_end", kServerTime + 50);
    manager_->StartCountdown("event_start", kServerTime + 10);
    Pass(1.0);

    // The replaced countdown shows only its immediate text; had it kept running, a 99 s text would
    // appear beside the 49 s one.
    EXPECT_THAT(end, ElementsAre("1 دقیقه و 40 ثانیه", "50 ثانیه", "49 ثانیه"));
    EXPECT_THAT(start, ElementsAre("10 ثانیه", "9 ثانیه"));
}

TEST_F(TimeManagerTest, FinishedListenerCanStartTheNextCountdownUnderTheSameId) {
    manager_->SetServerTime(kServerTime);
    auto& texts = Collect("event_start");
    // This runs inside the tick that reaches the first target, 1 s in, so the new countdown's
    // immediate text shows 3600 - 1 = 3599 s.
    const auto next = manager_->OnTimerFinished.Subscribe(
        [this] { manager_->StartCountdown("event_start", kServerTime + 3'600); });

    manager_->StartCountdown("event_start", kServerTime + 1);
    Pass(1.0);
    Pass(1.0);

    // The reached countdown delivers no zero text over the one that replaced it.
    EXPECT_THAT(texts, ElementsAre("1 ثانیه", "59 دقیقه و 59 ثانیه", "59 دقیقه و 58 ثانیه"));
}

TEST_F(TimeManagerTest, UnbindSilencesTheCountdownAndARebindGetsTheNextTick) {
    manager_->SetServerTime(kServerTime);
    auto& first = Collect("event_end");
    manager_->StartCountdown("event_end", kServerTime + 10);
    manager_->Unbind("event_end");
    manager_->Unbind("event_end");  // nothing bound: no effect
    Pass(1.0);
    EXPECT_THAT(first, ElementsAre("10 ثانیه"));

    // The countdown kept running unheard through 9 s. Binding delivers nothing by itself, so the
    // first text here is the tick at 8 s.
    std::vector<std::string> second;
    manager_->Bind("event_end", [&second](const std::string& text) { second.push_back(text); });
    Pass(1.0);
    EXPECT_THAT(second, ElementsAre("8 ثانیه"));
}

TEST_F(TimeManagerTest, DisablingTheManagerStopsItsCountdowns) {
    manager_->SetServerTime(kServerTime);
    auto& texts = Collect("event_end");
    manager_->StartCountdown("event_end", kServerTime + 10);
    manager_->SetEnabled(false);
    Pass(2.0);
    EXPECT_THAT(texts, ElementsAre("10 ثانیه"));

    // Enabling does not resume the old countdown, but the binding is still there. The new start
    // shows 8 s because the device clock moved on 2 s meanwhile.
    manager_->SetEnabled(true);
    manager_->StartCountdown("event_end", kServerTime + 10);
    EXPECT_THAT(texts, ElementsAre("10 ثانیه", "8 ثانیه"));
}

}  // namespace
