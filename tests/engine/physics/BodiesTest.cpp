// Rigid bodies: falling onto a track, the transform link both ways, rotation, time scale.
#include <gmock/gmock.h>

#include "tests/engine/physics/PhysicsFixture.h"

namespace physics_test {
namespace {

using engine::Vector2;

// Sets up small scenes with Box and Ground, runs fixed steps through Steps, and compares bodies
// and their transforms with values worked out by hand. A step is 0.02 seconds, so 50 steps make
// one second of game time. Poses flow both ways: a step writes the body's pose to its transform,
// and a transform moved by a test is taken over by the body on the next step. Tests that need
// exact motion switch gravity off before stepping.
TEST_F(PhysicsTest, BoxFallsAndComesToRestOnTrackChain) {
    Ground();
    engine::Rigidbody2D& box = Box({0, 3});
    Steps(150);
    EXPECT_NEAR(box.position().y, 0.5f, 0.02f);
    EXPECT_NEAR(box.velocity().y, 0.0f, 0.01f);
    EXPECT_NEAR(box.transform().position().y, box.position().y, 1e-6f);
}

TEST_F(PhysicsTest, ChainWoundTheWrongWayLetsBodiesFallThrough) {
    Ground(0.0f, false);
    engine::Rigidbody2D& box = Box({0, 3});
    Steps(150);
    // Three seconds of free fall cover about 44 units, so a box that had landed on the track would
    // be far above this bound.
    EXPECT_LT(box.position().y, -5.0f);
}

TEST_F(PhysicsTest, MovingTheTransformTeleportsTheBodyWithoutInterpolationSmear) {
    engine::Rigidbody2D& box = Box({0, 0});
    box.SetGravityScale(0.0f);
    box.transform().SetPosition({10, 4, 0});
    box.transform().SetRotation(30.0f);
    Steps(1);
    EXPECT_FLOAT_EQ(box.position().x, 10.0f);
    EXPECT_FLOAT_EQ(box.position().y, 4.0f);
    EXPECT_NEAR(box.rotation(), 30.0f, 1e-4f);
    // The earlier pose moves along with the body. If it had stayed at x = 0, interpolation would
    // draw the box sweeping from 0 to 10.
    EXPECT_FLOAT_EQ(box.previousPose().position.x, 10.0f);
}

TEST_F(PhysicsTest, PosesOfTheLastTwoStepsInterpolate) {
    engine::Rigidbody2D& box = Box({0, 0});
    box.SetGravityScale(0.0f);
    box.SetVelocity({5, 0});
    Steps(2);
    // At 5 units a second a step covers 5 * 0.02 = 0.1, so the last two poses are 0.1 and 0.2, and
    // halfway between them is 0.15.
    EXPECT_NEAR(box.previousPose().position.x, 0.1f, 1e-5f);
    EXPECT_NEAR(box.currentPose().position.x, 0.2f, 1e-5f);
    EXPECT_NEAR(box.InterpolatedPose(0.5f).position.x, 0.15f, 1e-5f);
}

TEST_F(PhysicsTest, RotationAccumulatesOverSeveralTurnsInBodyAndTransform) {
    engine::Rigidbody2D& box = Box({0, 0});
    box.SetGravityScale(0.0f);
    // Damping would slow the spin, and the total after three seconds would fall short of three
    // full turns.
    box.SetAngularDamping(0.0f);
    box.SetAngularVelocity(360.0f);
    Steps(150);  // three seconds at one turn a second
    EXPECT_NEAR(box.angularVelocity(), 360.0f, 0.01f);
    EXPECT_NEAR(box.rotation(), 1080.0f, 0.1f);
    EXPECT_NEAR(box.transform().rotation(), 1080.0f, 0.1f);
    // Rotation is not wrapped at 360. The last step turned 360 * 0.02 = 7.2 degrees, so the
    // halfway pose lies 3.6 behind 1080.
    EXPECT_NEAR(box.InterpolatedPose(0.5f).rotation, 1080.0f - 3.6f, 0.1f);
}

TEST_F(PhysicsTest, TimeScaleZeroRunsNoStepAndAZeroStepIsIgnored) {
    engine::Rigidbody2D& box = Box({0, 5});
    engine::Time::SetTimeScale(0.0f);
    const auto steps = engine().clock().fixedStepCount;
    engine().Advance(1.0);
    EXPECT_EQ(engine().clock().fixedStepCount, steps);
    // Calls the world directly, past the clock, to show that it ignores zero and negative step
    // lengths by itself.
    world().FixedStep(engine(), 0.0f);
    world().FixedStep(engine(), -0.02f);
    EXPECT_FLOAT_EQ(box.position().y, 5.0f);
    EXPECT_FLOAT_EQ(box.velocity().y, 0.0f);
}

TEST_F(PhysicsTest, HalfTimeScaleTakesTwiceTheRealTimeForTheSameFall) {
    engine::Rigidbody2D& box = Box({0, 0});
    engine::Time::SetTimeScale(0.5f);
    Steps(25);  // half a second of game time
    // Steps counts fixed steps in game time: 25 * 0.02 = 0.5 seconds, which takes one real second
    // at half scale. The speed below depends on game time alone, 9.81 * 0.5 = 4.905 downwards.
    EXPECT_NEAR(engine().clock().unscaledTime, 1.0, 1.0 / 61 + 1e-6);
    EXPECT_NEAR(box.velocity().y, -9.81f * 0.5f, 1e-3f);
}

TEST_F(PhysicsTest, DeactivatedObjectLeavesTheSimulationAndReturnsWhereItWas) {
    engine::Rigidbody2D& box = Box({0, 0});
    // Falls a little first, so that returning to y differs from returning to the starting height
    // of 0.
    Steps(10);
    box.gameObject().SetActive(false);
    EXPECT_FALSE(box.inWorld());
    const float y = box.transform().position().y;
    Steps(10);
    EXPECT_FLOAT_EQ(box.transform().position().y, y);
    box.gameObject().SetActive(true);
    EXPECT_TRUE(box.inWorld());
    EXPECT_FLOAT_EQ(box.position().y, y);
}

TEST_F(PhysicsTest, UnsimulatedBodyStaysPutAndKinematicIgnoresGravity) {
    engine::Rigidbody2D& frozen = Box({0, 0}, "Frozen");
    engine::Rigidbody2D& kinematic = Box({5, 0}, "Kinematic");
    frozen.SetSimulated(false);
    kinematic.SetBodyType(engine::BodyType2D::Kinematic);
    kinematic.SetVelocity({1, 0});
    Steps(50);
    EXPECT_FLOAT_EQ(frozen.position().y, 0.0f);
    // One second at 1 unit a second, from 5 to 6.
    EXPECT_NEAR(kinematic.position().x, 6.0f, 1e-4f);
    EXPECT_FLOAT_EQ(kinematic.position().y, 0.0f);
}

TEST_F(PhysicsTest, ChildBodyFollowsItsOwnSimulationUnderAMovingParent) {
    engine::Rigidbody2D& parent = Box({0, 0}, "Car");
    parent.SetGravityScale(0.0f);
    parent.SetVelocity({10, 0});
    engine::GameObject& child = engine().CreateObject("Wheel", &parent.transform());
    // Placed before its body is added, so the wheel starts at world height -2.
    child.transform().SetLocalPosition({0, -2, 0});
    child.AddComponent<engine::CircleCollider2D>(0.5f);
    engine::Rigidbody2D& wheel = child.AddComponent<engine::Rigidbody2D>();
    Steps(50);
    // The wheel only falls; the parent's motion must not drag it or teleport it.
    EXPECT_NEAR(wheel.position().x, 0.0f, 1e-4f);
    EXPECT_NEAR(wheel.transform().position().x, 0.0f, 1e-3f);
    // One second of fall is about 4.9 units, from -2 to roughly -6.9, while the parent has moved
    // 10 units sideways.
    EXPECT_LT(wheel.position().y, -5.0f);
}

TEST_F(PhysicsTest, BadBodyAndShapeValuesAreRejected) {
    engine::Rigidbody2D& box = Box({0, 0});
    EXPECT_THROW(box.SetMass(0.0f), std::invalid_argument);
    EXPECT_THROW(engine::CircleCollider2D(-1.0f), std::invalid_argument);
    EXPECT_THROW(engine::BoxCollider2D(Vector2{1, 0}), std::invalid_argument);
    const std::vector<Vector2> tooClose{{0, 0}, {0.001f, 0}};
    // The braces matter: with parentheses this statement would declare a new variable named
    // tooClose instead of passing the points.
    EXPECT_THROW(engine::EdgeCollider2D{tooClose}, std::invalid_argument);
}

}  // namespace
}  // namespace physics_test
