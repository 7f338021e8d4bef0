// Tweens on the virtual clock: easing, delay, loops, real time, killing.
#include <gmock/gmock.h>

#include "engine/core/Engine.h"
#include "engine/tween/Tween.h"
#include "tests/support/HeadlessEngine.h"

namespace {
using engine::Ease;
using engine::Tweens;

// Checks the easing curves as plain functions first, then whole tweens driven by the virtual
// clock. A tween reads its start through a getter and writes through a setter, here usually the
// fixture's `value`, so a test advances time and compares that number with the expected point on
// the curve. The rest covers when tweens end: on completion, with their target, by a kill or after
// an exception.
TEST(EasingTest, CurvesHitTheirKnownValues) {
    struct Case {
        Ease ease;
        float t;
        float expected;
    };
    // OutQuad at 0.5 is 1 - 0.5 * 0.5 = 0.75. InOutQuad at 0.25 is 2 * 0.25 * 0.25 = 0.125, and
    // its second half mirrors the first, giving 0.875 at 0.75. The Back curves leave the 0 to 1
    // range on the way but still meet their end points.
    const Case cases[] = {
        {Ease::Linear, 0.25f, 0.25f},   {Ease::OutQuad, 0.5f, 0.75f},  {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InOutQuad, 0.75f, 0.875f}, {Ease::InOutSine, 0.5f, 0.5f}, {Ease::InBack, 1.0f, 1.0f},
        {Ease::OutBack, 0.0f, 0.0f},    {Ease::InOutBack, 0.5f, 0.5f},
    };
    for (const Case& c : cases) EXPECT_NEAR(engine::Evaluate(c.ease, c.t), c.expected, 1e-5f) << int(c.ease);
    EXPECT_LT(engine::Evaluate(Ease::InBack, 0.3f), 0.0f);   // backs up first
    EXPECT_GT(engine::Evaluate(Ease::OutBack, 0.7f), 1.0f);  // overshoots at the end
}

class TweenTest : public test_support::HeadlessEngineTest {
protected:
    float value = 0.0f;
    engine::GameObject& holder = engine().CreateObject("holder");

    // Linear easing replaces the default curve so that the expected values are simple fractions of
    // the elapsed time.
    engine::Tween Move(float to, float duration) {
        return Tweens::To(&holder, [this] { return value; }, [this](float v) { value = v; }, to, duration)
            .SetEase(Ease::Linear);
    }
};

TEST_F(TweenTest, MovesFromTheValueAtStartAfterTheDelayAndCompletesOnce) {
    int completed = 0;
    value = 10.0f;
    Move(20.0f, 1.0f).SetDelay(0.5f).OnComplete([&] { ++completed; });
    value = 12.0f;  // the start is read when the tween begins to move, not when it is made
    engine().Advance(0.5);
    // The first half second was used up by the delay. Half of the way from 12 to 20 is 16; a start
    // read at creation would give 15. The tolerance allows for frame rounding.
    engine().Advance(0.5);
    EXPECT_NEAR(value, 16.0f, 0.2f);
    engine().Advance(0.6);
    EXPECT_FLOAT_EQ(value, 20.0f);
    // More time after the end, to show that the callback isn't repeated.
    engine().Advance(1.0);
    EXPECT_EQ(completed, 1);
}

TEST_F(TweenTest, DefaultEaseIsOutQuad) {
    Tweens::To(&holder, [this] { return value; }, [this](float v) { value = v; }, 1.0f, 1.0f, 0.0f);
    engine().Advance(0.5);
    // Halfway through, OutQuad is at 0.75, where a linear tween would be at 0.5.
    EXPECT_NEAR(value, 0.75f, 0.03f);
}

TEST_F(TweenTest, InfiniteYoyoGoesBackAndForth) {
    Move(1.0f, 1.0f).SetLoops(-1, engine::LoopType::Yoyo);
    engine().Advance(1.5);
    EXPECT_NEAR(value, 0.5f, 0.03f);
    engine().Advance(0.45);
    // This is the check that proves the way back: at 1.5 a restarting loop would also be at 0.5,
    // but at 1.95 it would be near 0.95.
    EXPECT_NEAR(value, 0.05f, 0.03f);
    engine().Advance(10.0);
    EXPECT_EQ(Tweens::ActiveCount(), 1u);
}

TEST_F(TweenTest, RealTimeTweensMoveWhileTheGameIsFrozen) {
    float real = 0.0f;
    Move(1.0f, 1.0f);
    // With a null target the tween isn't tied to the life of an object.
    Tweens::To(nullptr, [&] { return real; }, [&](float v) { real = v; }, 1.0f, 1.0f)
        .SetTime(engine::TimeKind::Real);
    engine::Time::SetTimeScale(0.0f);
    engine().Advance(2.0);
    EXPECT_FLOAT_EQ(value, 0.0f);
    EXPECT_FLOAT_EQ(real, 1.0f);
}

TEST_F(TweenTest, DiesWithItsTargetAndCanBeKilledPerTarget) {
    int completed = 0;
    auto dying = Move(1.0f, 1.0f).OnComplete([&] { ++completed; });
    engine().Destroy(holder);
    engine().Advance(2.0);
    EXPECT_FALSE(dying.IsActive());
    // Losing the target ends the tween without counting as completion.
    EXPECT_EQ(completed, 0);

    auto& other = engine().CreateObject("other");
    float a = 0.0f;
    auto first = Tweens::To(&other, [&] { return a; }, [&](float v) { a = v; }, 5.0f, 1.0f);
    auto second = Tweens::Scale(other.transform(), 2.0f, 1.0f);
    // No time is advanced in this part, so the final values 5 and 2 can only come from the kill,
    // which moves tweens to their end before dropping them.
    Tweens::Kill(other, /*complete=*/true);
    EXPECT_FALSE(first.IsActive());
    EXPECT_FALSE(second.IsActive());
    EXPECT_FLOAT_EQ(a, 5.0f);
    EXPECT_FLOAT_EQ(other.transform().localScale().x, 2.0f);
}

TEST_F(TweenTest, AFailingSetterEndsOnlyItsTween) {
    // The exception comes up during a tween update, where it must be logged without stopping the
    // tween made next.
    Tweens::To(nullptr, [] { return 0.0f; }, [](float) { throw std::runtime_error("bad setter"); }, 1.0f, 1.0f);
    Move(1.0f, 1.0f);
    engine().Advance(1.1);
    EXPECT_FLOAT_EQ(value, 1.0f);
    EXPECT_TRUE(log_.Contains(engine::LogType::Exception, "bad setter"));
}

}  // namespace
