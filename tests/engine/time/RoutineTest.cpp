// Routines on the virtual clock: waits of game and real time, frames, conditions, stopping.
#include <gmock/gmock.h>

#include "engine/core/Component.h"
#include "tests/support/HeadlessEngine.h"

namespace {
using engine::Routine;
using engine::Time;

// Runs coroutines on a component and moves the engine's clock by hand to see when they resume. A
// routine notes its progress in `steps`, so a test starts one, advances time or frames, and
// compares the list. Time scale is changed between advances to tell game time from real time. The
// other tests cover how a routine ends: by itself, by its handle, through its owner, or by an
// exception.
class Runner : public engine::Component {
public:
    std::vector<std::string> steps;
    bool flag = false;

    Routine Timed(double seconds) {
        steps.push_back("begin");
        co_await engine::Seconds{seconds};
        steps.push_back("game");
    }
    Routine Real(double seconds) {
        co_await engine::RealSeconds{seconds};
        steps.push_back("real");
    }
    Routine Frames() {
        co_await engine::NextFrame{};
        steps.push_back("frame " + std::to_string(Time::frameCount()));
        co_await engine::NextFrame{};
        steps.push_back("frame " + std::to_string(Time::frameCount()));
    }
    Routine WaitFlag() {
        co_await engine::Until{[this] { return flag; }};
        steps.push_back("flag");
    }
    Routine Outer() {
        co_await Timed(0.1);
        steps.push_back("outer");
    }
    Routine Failing() {
        co_await engine::NextFrame{};
        throw std::runtime_error("step failed");
    }
    Routine Forever() {
        while (true) {
            steps.push_back("tick");
            co_await engine::NextFrame{};
        }
    }
};

class RoutineTest : public test_support::HeadlessEngineTest {
protected:
    // The base fixture is constructed before this member, so engine() can already be used here.
    Runner& runner = engine().CreateObject("runner").AddComponent<Runner>();
};

TEST_F(RoutineTest, FirstStepRunsInsideStartCall) {
    runner.StartCoroutine(runner.Timed(1.0));
    // No frame has run yet: StartCoroutine itself executes the body up to its first co_await.
    EXPECT_THAT(runner.steps, testing::ElementsAre("begin"));
}

TEST_F(RoutineTest, GameTimeWaitFreezesAtTimeScaleZeroButRealTimeGoesOn) {
    runner.StartCoroutine(runner.Timed(0.5));
    runner.StartCoroutine(runner.Real(0.5));
    Time::SetTimeScale(0.0f);
    // One real second passes but no game time, so only the real wait of 0.5 ends.
    engine().Advance(1.0);
    EXPECT_THAT(runner.steps, testing::ElementsAre("begin", "real"));
    Time::SetTimeScale(1.0f);
    // Game time now reaches 0.49, just short of 0.5; the next 0.02 takes it over the limit.
    engine().Advance(0.49);
    EXPECT_THAT(runner.steps, testing::ElementsAre("begin", "real"));
    engine().Advance(0.02);
    EXPECT_THAT(runner.steps, testing::ElementsAre("begin", "real", "game"));
}

TEST_F(RoutineTest, HalfTimeScaleDoublesTheRealDuration) {
    runner.StartCoroutine(runner.Timed(1.0));
    Time::SetTimeScale(0.5f);
    // 1.9 real seconds at half scale are 0.95 of game time, so "begin" is still alone. Another 0.2
    // makes 1.05 and ends the wait.
    engine().Advance(1.9);
    EXPECT_EQ(runner.steps.size(), 1u);
    engine().Advance(0.2);
    EXPECT_EQ(runner.steps.size(), 2u);
}

TEST_F(RoutineTest, NextFrameResumesOncePerFrame) {
    // The routine starts during frame 1, so its two waits end in frames 2 and 3. The third
    // advanced frame adds nothing, as the routine has finished.
    engine().AdvanceFrames(1);
    runner.StartCoroutine(runner.Frames());
    engine().AdvanceFrames(3);
    EXPECT_THAT(runner.steps, testing::ElementsAre("frame 2", "frame 3"));
}

TEST_F(RoutineTest, UntilWaitsForCondition) {
    runner.StartCoroutine(runner.WaitFlag());
    engine().AdvanceFrames(5);
    EXPECT_TRUE(runner.steps.empty());
    // Setting the flag resumes nothing by itself; the condition is looked at again when a frame
    // runs.
    runner.flag = true;
    engine().AdvanceFrames(1);
    EXPECT_THAT(runner.steps, testing::ElementsAre("flag"));
}

TEST_F(RoutineTest, AwaitingANestedRoutineWaitsForItsEnd) {
    runner.StartCoroutine(runner.Outer());
    engine().Advance(0.05);
    EXPECT_THAT(runner.steps, testing::ElementsAre("begin"));
    // The inner wait ends at 0.1, and the outer routine goes on within this same advance.
    engine().Advance(0.1);
    EXPECT_THAT(runner.steps, testing::ElementsAre("begin", "game", "outer"));
}

TEST_F(RoutineTest, StopsOnDisableAndDestroyAndByHandle) {
    auto handle = runner.StartCoroutine(runner.Forever());
    engine().AdvanceFrames(2);
    runner.StopCoroutine(handle);
    EXPECT_FALSE(handle.IsRunning());
    engine().AdvanceFrames(2);
    // One tick came from the start call and two from the frames before the stop; the two frames
    // after it add none.
    EXPECT_EQ(runner.steps.size(), 3u);

    runner.steps.clear();
    handle = runner.StartCoroutine(runner.Forever());
    runner.SetEnabled(false);
    engine().AdvanceFrames(2);
    // Disabling ends the routine and doesn't just pause it, so the tick from the start call is the
    // only one.
    EXPECT_EQ(runner.steps.size(), 1u);
    EXPECT_FALSE(handle.IsRunning());

    // Enabled again, so that it is the destruction that ends the next routine.
    runner.SetEnabled(true);
    handle = runner.StartCoroutine(runner.Forever());
    engine().Destroy(runner.gameObject());
    engine().AdvanceFrames(2);
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_EQ(engine().routines().RunningCount(), 0u);
}

TEST_F(RoutineTest, FailingStepEndsOnlyThatRoutine) {
    auto failing = runner.StartCoroutine(runner.Failing());
    auto forever = runner.StartCoroutine(runner.Forever());
    // The exception is thrown while the engine resumes the routine inside a frame. It must be
    // caught and logged there, or it would leave AdvanceFrames and hold up the other routine.
    engine().AdvanceFrames(3);
    EXPECT_FALSE(failing.IsRunning());
    EXPECT_TRUE(forever.IsRunning());
    EXPECT_TRUE(log_.Contains(engine::LogType::Exception, "step failed"));
}

TEST_F(RoutineTest, CannotStartOnInactiveObject) {
    runner.gameObject().SetActive(false);
    EXPECT_FALSE(runner.StartCoroutine(runner.Forever()).IsRunning());
    // Not even the part before the first co_await has run.
    EXPECT_TRUE(runner.steps.empty());
}

}  // namespace
