// Forces and torques: pushed for one step from FixedUpdate, as the game pushes its bodies.
#include <gmock/gmock.h>

#include <numbers>

#include "tests/engine/physics/PhysicsFixture.h"

namespace physics_test {
namespace {

using engine::Vector2;

/// Pushes its body once, on the next fixed step.
class OnePush : public engine::Component {
public:
    Vector2 force;
    float torque = 0.0f;
    void FixedUpdate() override {
        if (done_) return;
        done_ = true;
        auto& body = *GetComponent<engine::Rigidbody2D>();
        body.AddForce(force);
        body.AddTorque(torque);
    }

private:
    bool done_ = false;
};

class ForcesTest : public PhysicsTest {
protected:
    /// A 1 x 1 box of 2 kg, free of gravity and damping.
    engine::Rigidbody2D& FreeBox() {
        engine::Rigidbody2D& box = Box({0, 0});
        box.SetMass(2.0f);
        box.SetGravityScale(0.0f);
        box.SetAngularDamping(0.0f);
        return box;
    }
};

TEST_F(ForcesTest, AForceForOneStepChangesTheVelocityByForceTimesStepOverMass) {
    engine::Rigidbody2D& box = FreeBox();
    box.SetVelocity({1, 0});
    box.gameObject().AddComponent<OnePush>().force = {10, -4};
    Steps(1);
    EXPECT_NEAR(box.velocity().x, 1.0f + 10 * 0.02f / 2, 1e-6f);
    EXPECT_NEAR(box.velocity().y, -4 * 0.02f / 2, 1e-6f);
    Steps(3);
    EXPECT_NEAR(box.velocity().x, 1.1f, 1e-6f) << "the force lasts one step";
    EXPECT_NEAR(box.angularVelocity(), 0.0f, 1e-6f) << "a force at the centre does not turn";
}

TEST_F(ForcesTest, ATorqueForOneStepTurnsByTorqueTimesStepOverInertia) {
    engine::Rigidbody2D& box = FreeBox();
    box.gameObject().AddComponent<OnePush>().torque = 5.0f;
    Steps(2);
    const float inertia = 2.0f * (1 + 1) / 12;  // a 1 x 1 box of 2 kg about its centre
    const float degrees = 5.0f * 0.02f / inertia * 180 / std::numbers::pi_v<float>;
    EXPECT_NEAR(box.angularVelocity(), degrees, 1e-3f);
    EXPECT_NEAR(box.velocity().x, 0.0f, 1e-6f);
}

TEST_F(ForcesTest, AForceLiftsABodyAtRestAndIsIgnoredByBodiesThatCannotTakeIt) {
    Ground();
    engine::Rigidbody2D& resting = Box({0, 0.5f});
    Steps(100);  // settles; Box2D puts it to sleep
    resting.gameObject().AddComponent<OnePush>().force = {0, 500};
    Steps(1);
    EXPECT_GT(resting.velocity().y, 1.0f);

    engine::Rigidbody2D& kinematic = Box({5, 5}, "Kinematic");
    kinematic.SetBodyType(engine::BodyType2D::Kinematic);
    kinematic.AddForce({100, 0});
    engine::Rigidbody2D& away = Box({-5, 5}, "Away");
    away.gameObject().SetActive(false);
    away.AddForce({100, 0});
    away.AddTorque(100);
    Steps(1);
    away.gameObject().SetActive(true);
    Steps(1);
    EXPECT_EQ(kinematic.velocity().x, 0.0f);
    EXPECT_EQ(away.velocity().x, 0.0f) << "nothing kept for later";
    EXPECT_EQ(away.angularVelocity(), 0.0f);
}

}  // namespace
}  // namespace physics_test
