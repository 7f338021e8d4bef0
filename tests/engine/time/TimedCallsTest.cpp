// Timed calls and physics steps on the virtual clock.
#include <gmock/gmock.h>

#include "engine/core/Component.h"
#include "tests/support/HeadlessEngine.h"

namespace {
using engine::Time;

// Checks when delayed calls and fixed physics steps happen as the test advances the virtual clock.
// Calls bump a counter or add to a list captured by reference, while Stepper counts its
// FixedUpdate calls and keeps the delta time seen inside them. Changing the time scale shows which
// of these follow game time and which follow real time.
class Stepper : public engine::Component {
public:
    int steps = 0;
    float stepDelta = 0.0f;
    void FixedUpdate() override {
        ++steps;
        stepDelta = Time::deltaTime();
    }
};

class TimedCallsTest : public test_support::HeadlessEngineTest {};

TEST_F(TimedCallsTest, InvokeRunsAfterGameTimeAndCanBeCancelled) {
    auto& c = engine().CreateObject("a").AddComponent<Stepper>();
    std::vector<std::string> calls;
    c.Invoke("first", 0.5, [&] { calls.push_back("first"); });
    c.Invoke("second", 0.5, [&] { calls.push_back("second"); });
    EXPECT_TRUE(c.IsInvoking("first"));
    c.CancelInvoke("second");
    // Stops at 0.45, before the 0.5 limit; the next 0.1 goes past it. "second" had the same delay,
    // so only its cancellation keeps it out of the list.
    engine().Advance(0.45);
    EXPECT_TRUE(calls.empty());
    engine().Advance(0.1);
    EXPECT_THAT(calls, testing::ElementsAre("first"));
    EXPECT_FALSE(c.IsInvoking("first"));
}

TEST_F(TimedCallsTest, DestroyedOwnerDropsItsCallsAndTimeScaleZeroFreezesThem) {
    auto& a = engine().CreateObject("a").AddComponent<Stepper>();
    auto& b = engine().CreateObject("b").AddComponent<Stepper>();
    int ran = 0;
    // Both calls share a name but have different owners; destroying one owner must leave the
    // other's call in place.
    a.Invoke("x", 0.1, [&] { ++ran; });
    b.Invoke("x", 0.1, [&] { ++ran; });
    engine().Destroy(a.gameObject());
    Time::SetTimeScale(0.0f);
    // A second passes with no game time, so even the surviving call with its 0.1 delay stays
    // pending.
    engine().Advance(1.0);
    EXPECT_EQ(ran, 0);
    Time::SetTimeScale(1.0f);
    engine().Advance(0.2);
    EXPECT_EQ(ran, 1);
}

TEST_F(TimedCallsTest, RealTimeCallsIgnoreTimeScale) {
    int ran = 0;
    // Scheduled on the engine itself, without a component as owner.
    engine().timedCalls().Schedule(0.3, [&] { ++ran; }, engine::TimeKind::Real);
    Time::SetTimeScale(0.0f);
    engine().Advance(0.35);
    EXPECT_EQ(ran, 1);
}

// The expected count is seconds times scale divided by the 0.02 step: 1.0 * 0.5 / 0.02 = 25.
struct StepCase {
    float timeScale;
    double seconds;
    int expectedSteps;
};

class FixedStepTest : public test_support::HeadlessEngineTest,
                      public testing::WithParamInterface<StepCase> {};

TEST_P(FixedStepTest, StepsFollowScaledTime) {
    auto& s = engine().CreateObject("s").AddComponent<Stepper>();
    engine().AdvanceFrames(1);  // Start runs; the first frame's step is not counted below
    s.steps = 0;
    Time::SetTimeScale(GetParam().timeScale);
    engine().Advance(GetParam().seconds);
    EXPECT_EQ(s.steps, GetParam().expectedSteps);
    if (s.steps > 0) {
        // Inside FixedUpdate deltaTime reads as the fixed step, whatever the time scale. At scale
        // 0 no step ran to measure.
        EXPECT_FLOAT_EQ(s.stepDelta, 0.02f);
    }
}

INSTANTIATE_TEST_SUITE_P(Scales, FixedStepTest,
                         testing::Values(StepCase{1.0f, 1.0, 50}, StepCase{0.5f, 1.0, 25},
                                         StepCase{0.0f, 5.0, 0}, StepCase{2.0f, 1.0, 100}));

// A plain test on the parameterized fixture, so GetParam() can't be used in it.
TEST_F(FixedStepTest, LongFrameIsCappedSoStepsNeverSpiral) {
    auto& s = engine().CreateObject("s").AddComponent<Stepper>();
    engine().AdvanceFrames(1);
    s.steps = 0;
    engine().Tick(5.0);  // a stalled frame counts as at most a third of a second of game time
    // A third of a second holds 16 whole steps of 0.02, and time left from the earlier frame may
    // add to that. Uncapped, five seconds would mean 250.
    EXPECT_LE(s.steps, 18);
    EXPECT_NEAR(Time::deltaTime(), 1.0f / 3, 1e-6);
}

}  // namespace
