// Joints: the wheel motor's direction, suspension springs, and switching and moving joints.
#include <box2d/b2_body.h>
#include <box2d/b2_joint.h>
#include <box2d/b2_world.h>
#include <gmock/gmock.h>

#include "engine/physics/Joints2D.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace physics_test {
namespace {

using engine::Vector2;

class JointsTest : public PhysicsTest {
protected:
    /// A 2 x 0.5 body with two wheels hung on wheel joints, standing on flat ground.
    void BuildCar() {
        Ground();
        // Box makes a 1 x 1 collider, which is then resized while its body already exists.
        car = &Box({0, 1.2f}, "Car");
        car->GetComponent<engine::BoxCollider2D>()->SetSize({2.0f, 0.5f});
        for (float x : {-0.8f, 0.8f}) {
            engine::GameObject& go = engine().CreateObject("Wheel");
            // With radius 0.5 and the centre at y = 0.5 the wheel just touches the ground.
            go.transform().SetPosition({x, 0.5f, 0});
            go.AddComponent<engine::CircleCollider2D>(0.5f, FrictionDef());
            engine::Rigidbody2D& wheel = go.AddComponent<engine::Rigidbody2D>();
            engine::WheelJoint2DDef def;
            def.connectedBody = &wheel;
            // In the car's local space: 1.2 - 0.7 = 0.5, exactly the wheel's centre, so the joint
            // starts without any offset to correct.
            def.anchor = {x, -0.7f};
            def.useMotor = true;
            // Degrees per second, negative for clockwise: two turns a second, or a rolling speed
            // of about 6.3 for a wheel of radius 0.5.
            def.motor.motorSpeed = -720.0f;
            def.suspension.frequency = 5.0f;
            def.suspension.dampingRatio = 0.7f;
            joints.push_back(&car->gameObject().AddComponent<engine::WheelJoint2D>(def));
        }
    }

    // Both members point to components owned by their game objects and are unset until BuildCar
    // has run.
    engine::Rigidbody2D* car = nullptr;
    std::vector<engine::WheelJoint2D*> joints;
};

TEST_F(JointsTest, NegativeMotorSpeedDrivesTheCarTowardPlusX) {
    BuildCar();
    Steps(100);
    // At full rolling speed two seconds would cover about 12.6, so 2 leaves ample room for
    // spinning up and wheel slip.
    EXPECT_GT(car->position().x, 2.0f);
    EXPECT_LT(joints[0]->jointSpeed(), -300.0f);  // degrees per second, clockwise
}

/// Box2D's own conversion for two bodies of these masses.
std::pair<float, float> ReferenceSpring(float massA, float massB, float frequency,
                                        float dampingRatio) {
    // A throwaway world that exists only to hold two bodies with the wanted masses; just the two
    // numbers leave the function.
    b2World scratch({0, 0});
    auto body = [&](float mass) {
        b2BodyDef def;
        def.type = b2_dynamicBody;
        b2Body* b = scratch.CreateBody(&def);
        b2MassData data{mass, {0, 0}, 1.0f};
        b->SetMassData(&data);
        return b;
    };
    float stiffness = 0, damping = 0;
    // Box2D works with the reduced mass m = mA * mB / (mA + mB), and gives stiffness m * w^2 and
    // damping 2 * m * ratio * w, where w = 2 * pi * frequency. For masses 40 and 3 at 2 Hz and
    // ratio 0.9, m is about 2.79, stiffness about 441 and damping about 63.
    b2LinearStiffness(stiffness, damping, frequency, dampingRatio, body(massA), body(massB));
    return {stiffness, damping};
}

TEST_F(JointsTest, SuspensionSpringFollowsFrequencyDampingAndMasses) {
    BuildCar();
    engine::WheelJoint2D& joint = *joints[0];
    engine::Rigidbody2D& wheel = *joint.connectedBody();
    // Reads both masses at each call, so the expected spring follows the SetMass calls below. The
    // tolerances are relative because stiffness grows with the square of the frequency.
    auto expectSpring = [&](float frequency, float dampingRatio) {
        const auto [stiffness, damping] =
            ReferenceSpring(car->mass(), wheel.mass(), frequency, dampingRatio);
        EXPECT_NEAR(joint.springStiffness(), stiffness, stiffness * 1e-5f);
        EXPECT_NEAR(joint.springDamping(), damping, damping * 1e-5f);
    };
    expectSpring(5.0f, 0.7f);
    car->SetMass(40.0f);
    wheel.SetMass(3.0f);
    // Nothing touched the joint since the last check, so the mass changes alone must have updated
    // its spring.
    expectSpring(5.0f, 0.7f);
    joint.SetSuspension({.frequency = 2.0f, .dampingRatio = 0.9f, .angle = 90.0f});
    expectSpring(2.0f, 0.9f);
    EXPECT_TRUE(joint.isConnected());
}

// A static pivot at the origin with a bob hung one unit below. The anchor, in the pivot's space,
// lies on the bob's centre, so gravity does not swing the bob but it can still spin about that
// point.
class HingeTest : public PhysicsTest {
protected:
    HingeTest() {
        engine::Rigidbody2D& pivot = Box({0, 0}, "Pivot");
        pivot.SetBodyType(engine::BodyType2D::Static);
        bob = &Box({0, -1}, "Bob");
        engine::HingeJoint2DDef def;
        def.connectedBody = bob;
        def.anchor = {0, -1};
        hinge = &pivot.gameObject().AddComponent<engine::HingeJoint2D>(def);
    }
    engine::Rigidbody2D* bob = nullptr;
    engine::HingeJoint2D* hinge = nullptr;
};

TEST_F(HingeTest, DisablingDropsTheBodyAndEnablingHoldsItAgain) {
    Steps(20);
    EXPECT_NEAR(bob->position().y, -1.0f, 0.01f);
    hinge->SetEnabled(false);
    EXPECT_FALSE(hinge->isConnected());
    // Forty steps are 0.8 s, a free fall of about 3 from y = -1, which clears the -3 bound.
    Steps(40);
    EXPECT_LT(bob->position().y, -3.0f);
    hinge->SetEnabled(true);
    EXPECT_TRUE(hinge->isConnected());
}

TEST_F(HingeTest, ReanchoringMovesWhereTheBodyHangs) {
    // The joint is live when its anchor moves down by 2, so it has to pull the bob to the new
    // place; 100 steps give it time to settle.
    hinge->SetAnchor({0, -3});
    bob->SetVelocity({0, 0});
    Steps(100);
    EXPECT_TRUE(hinge->isConnected());
    EXPECT_NEAR(bob->position().y, -3.0f, 0.05f);
}

TEST_F(HingeTest, JointSurvivesItsBodyLeavingAndReturning) {
    // The joint's own object stays active: only the connected body leaves, and the joint must let
    // go and later reconnect without being told.
    bob->gameObject().SetActive(false);
    EXPECT_FALSE(hinge->isConnected());
    bob->gameObject().SetActive(true);
    Steps(1);
    EXPECT_TRUE(hinge->isConnected());
}

TEST_F(HingeTest, LimitsHoldTheAngle) {
    hinge->SetUseLimits(true);
    hinge->SetLimits({-10.0f, 10.0f});
    // Unhindered, 720 degrees per second over 20 steps (0.4 s) would be 288 degrees. The extra
    // half degree in the check allows for the solver's slack at the limit.
    bob->SetAngularVelocity(720.0f);
    Steps(20);
    EXPECT_LE(hinge->jointAngle(), 10.5f);
    // A lower limit above the upper one is refused.
    EXPECT_THROW(hinge->SetLimits({10.0f, -10.0f}), std::invalid_argument);
}

TEST_F(PhysicsTest, SpringPullsTowardItsRestLengthWithinItsRange) {
    engine::Rigidbody2D& anchor = Box({0, 0}, "Anchor");
    anchor.SetBodyType(engine::BodyType2D::Static);
    // Starts exactly at the rest length of 1, so any stretch comes from gravity. At 0.5 Hz the sag
    // is g / (2 * pi * 0.5)^2, about 1 for gravity of 9.81, which puts the balance near y = -2.
    // The weak damping lets the load swing below that, toward the limit of 3.
    engine::Rigidbody2D& load = Box({0, -1}, "Load");
    engine::SpringJoint2DDef def;
    def.connectedBody = &load;
    def.spring = {.distance = 1.0f,
                  .minDistance = 0.0f,
                  .maxDistance = 3.0f,
                  .frequency = 0.5f,
                  .dampingRatio = 0.1f};
    anchor.gameObject().AddComponent<engine::SpringJoint2D>(def);
    Steps(200);
    // A soft spring sags under gravity, but never past its maximum length.
    EXPECT_LT(load.position().y, -1.5f);
    EXPECT_GE(load.position().y, -3.01f);
}

TEST_F(PhysicsTest, FixedJointCarriesTheOtherBodyAlong) {
    engine::Rigidbody2D& a = Box({0, 0}, "A");
    engine::Rigidbody2D& b = Box({1, 0}, "B");
    a.SetGravityScale(0.0f);
    b.SetGravityScale(0.0f);
    engine::FixedJoint2DDef def;
    def.connectedBody = &b;
    // The anchor is the centre of B in A's space.
    def.anchor = {1, 0};
    a.gameObject().AddComponent<engine::FixedJoint2D>(def);
    a.SetAngularVelocity(90.0f);
    Steps(50);
    // Only A was set spinning and it shares that spin with B, so the pair turns more slowly than
    // 90 degrees per second. B is therefore compared with the angle A really reached.
    const float turned = a.rotation();
    EXPECT_NEAR(b.rotation(), turned, 0.5f);
    EXPECT_NEAR((b.position() - a.position()).magnitude(), 1.0f, 0.01f);
}

}  // namespace
}  // namespace physics_test
