// Particles and animators on game time.
#include <gtest/gtest.h>

#include "engine/render/Animator.h"
#include "engine/render/ParticleSystem.h"
#include "tests/engine/render/RenderFixture.h"

namespace engine::render {
namespace {

using MotionTest = RenderFixture;

// Moves game time forward by hand and then checks what emitters and animators made of it: live
// counts, an object's active state, drawn colours and transforms. Steps within a test add up, so
// changing one advance shifts the expectations after it.
TEST_F(MotionTest, ParticlesAreBornAtTheRateAndDieAtTheirLifetime) {
    auto& particles = engine().CreateObject("Sparks").AddComponent<ParticleSystem>();
    particles.settings().rate = 20.0f;
    particles.settings().lifetime = 0.5f;
    engine().Advance(0.25);
    // 20 a second for 0.25 seconds makes 5, and none has reached its lifetime of 0.5 yet.
    EXPECT_NEAR(static_cast<double>(particles.liveCount()), 5.0, 1.0);
    engine().Advance(2.0);
    EXPECT_NEAR(static_cast<double>(particles.liveCount()), 10.0, 1.0) << "steady: rate x lifetime";
    particles.SetEmitting(false);
    particles.Burst(3);
    // A burst works with emission off. Older particles are still alive, so three is a lower bound.
    EXPECT_GE(particles.liveCount(), 3u);
    engine().Advance(0.6);
    EXPECT_EQ(particles.liveCount(), 0u);
}

TEST_F(MotionTest, AnEmitterSetToDisableSwitchesItsObjectOffAfterItsLastParticle) {
    GameObject& splash = engine().CreateObject("Splash");
    auto& particles = splash.AddComponent<ParticleSystem>();
    particles.settings().lifetime = 0.5f;
    particles.SetStopAction(ParticleStopAction::Disable);
    // Twice the lifetime, so the first particles are already dead and the object has to stay on
    // regardless.
    engine().Advance(1.0);
    EXPECT_TRUE(splash.activeSelf()) << "still emitting";
    particles.SetEmitting(false);
    // The youngest particle may live 0.5 seconds past the stop: at 0.3 some remain, at 0.6 none
    // do.
    engine().Advance(0.3);
    EXPECT_TRUE(splash.activeSelf()) << "its particles still fly";
    engine().Advance(0.3);
    EXPECT_FALSE(splash.activeSelf());

    splash.SetActive(true);  // started again by whoever owns it
    // Emission is still off, so the burst alone restarts the effect, and the stop action has to
    // work a second time.
    particles.Burst(2);
    engine().Advance(0.3);
    EXPECT_TRUE(splash.activeSelf());
    engine().Advance(0.3);
    EXPECT_FALSE(splash.activeSelf());
}

TEST_F(MotionTest, ParticlesFlyAndFadeOverTheirLife) {
    auto& particles = engine().CreateObject("Sparks").AddComponent<ParticleSystem>();
    auto& s = particles.settings();
    // s refers to the emitter's own settings, so later writes reach it. With rate 0 particles come
    // from bursts alone, and with no speed or growth the first one stays put.
    s = {.rate = 0.0f,
         .lifetime = 1.0f,
         .speed = 0.0f,
         .spread = 0.0f,
         .startSize = 0.2f,
         .endSize = 0.2f,
         .startColor = kRed,
         .endColor = kRed.Faded(0.0f)};
    particles.Burst(1);
    EXPECT_TRUE(Same(Frame(100, 50), kRed.ToSdl()));
    engine().Advance(0.5);
    EXPECT_TRUE(Same(Frame(100, 50), {128, 0, 0, 255}, 4)) << "half way it is half faded";
    s.speed = 1.0f;  // new particles fly up (direction 90°) by 1 unit a second
    particles.Burst(1);
    engine().Advance(0.3);
    // After 0.3 seconds it is 0.3 units up, 30 pixels above row 50, and 70 % opaque over black:
    // 0.7 x 255 is about 179.
    EXPECT_TRUE(Same(Frame(100, 20), {179, 0, 0, 255}, 4));
}

TEST_F(MotionTest, TriggersSwitchStatesWhoseCurvesDriveTheObject) {
    auto& sprite = Square(kRed);
    auto& animator = sprite.gameObject().AddComponent<Animator>();
    animator.AddState("Idle", {.duration = 1.0f, .loop = true});
    animator.AddState("Pulse", {.duration = 0.4f,
                                .scale = Curve{{0.0f, 1.0f}, {0.2f, 1.5f}, {0.4f, 1.0f}},
                                .next = "Idle"});
    animator.AddState("Hide", {.duration = 0.5f,
                               .alpha = Curve{{0.0f, 1.0f}, {0.5f, 0.0f}},
                               .offsetY = Curve{{0.0f, 0.0f}, {0.5f, -1.0f}}});
    animator.AddTrigger("Pulse", "Pulse");
    animator.AddTrigger("Hide", "Hide");
    engine().AdvanceFrames(1);
    EXPECT_EQ(animator.state(), "Idle");

    animator.SetTrigger("Pulse");
    // This is the peak of the scale curve; the tolerance allows for landing slightly beside it.
    engine().Advance(0.2);
    EXPECT_NEAR(sprite.transform().localScale().x, 1.5f, 0.05f);
    // 0.5 seconds in all, past the 0.4 of Pulse, so its next state has taken over.
    engine().Advance(0.3);
    EXPECT_EQ(animator.state(), "Idle");

    animator.SetTrigger("Hide");
    engine().Advance(1.0);
    EXPECT_EQ(sprite.opacity(), 0.0f);
    EXPECT_NEAR(sprite.transform().localPosition().y, -1.0f, 1e-5f);
    EXPECT_EQ(animator.state(), "Hide") << "holds its last frame";
    EXPECT_THROW(animator.SetTrigger("Nope"), std::invalid_argument);
    // The target state has to exist already, so states are added before the triggers that lead to
    // them.
    EXPECT_THROW(animator.AddTrigger("Show", "Shown"), std::invalid_argument);
}

}  // namespace
}  // namespace engine::render
