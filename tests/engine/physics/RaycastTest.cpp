// Ray casts: closest hit, layer masks, the default exclusion of "Ignore Raycast", triggers.
#include <gmock/gmock.h>

#include "engine/core/Layers.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace physics_test {
namespace {

using engine::Physics2D;
using engine::Vector2;

class RaycastTest : public PhysicsTest {
protected:
    // Stacks three targets along x = 0: the ground at y = 0, a solid box from 3 to 5 on the Ignore
    // Raycast layer, and a trigger from 5 to 7 on the default layer. A ray from above meets the
    // trigger first.
    RaycastTest() {
        Ground().gameObject().SetLayer(8);
        high = &StaticBox({0, 4}, engine::Layers::kIgnoreRaycast, false);
        zone = &StaticBox({0, 6}, engine::Layers::kDefault, true);
    }
    engine::Collider2D& StaticBox(Vector2 at, int layer, bool trigger) {
        engine::GameObject& go = engine().CreateObject("Static");
        go.SetLayer(layer);
        go.transform().SetPosition({at.x, at.y, 0});
        engine::Collider2DDef def;
        def.isTrigger = trigger;
        return go.AddComponent<engine::BoxCollider2D>(Vector2{2, 2}, def);
    }
    engine::Collider2D* high = nullptr;
    engine::Collider2D* zone = nullptr;
};

TEST_F(RaycastTest, DefaultLayersSkipIgnoreRaycastAndTriggers) {
    // x = 0.5 still passes through both boxes but avoids the chain's vertex at x = 0. The fraction
    // is relative to the maximum distance, 10 of 15.
    const auto hit = Physics2D::Raycast({0.5f, 10}, {0, -1}, 15);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider->gameObject().name(), "Ground");
    EXPECT_NEAR(hit->point.y, 0.0f, 1e-5f);
    EXPECT_NEAR(hit->normal.y, 1.0f, 1e-5f);
    EXPECT_NEAR(hit->fraction, 10.0f / 15.0f, 1e-5f);
    EXPECT_NEAR(hit->distance, 10.0f, 1e-4f);
}

TEST_F(RaycastTest, MaskSelectsTheClosestHitOnTheGivenLayers) {
    const auto onIgnored =
        Physics2D::Raycast({0, 10}, {0, -2}, 15, 1 << engine::Layers::kIgnoreRaycast);
    ASSERT_TRUE(onIgnored);
    EXPECT_EQ(onIgnored->collider, high);
    EXPECT_NEAR(onIgnored->point.y, 5.0f, 1e-5f);
    // Nothing in the scene is on layer 20, so the result is empty.
    EXPECT_FALSE(Physics2D::Raycast({0, 10}, {0, -1}, 15, 1 << 20));
    EXPECT_FALSE(Physics2D::Raycast({0, 10}, {0, -1}, 5));  // too short to reach the ground
}

TEST_F(RaycastTest, RejectsAZeroDirectionAndABadDistance) {
    // A zero vector has no direction, and the distance must be both positive and finite.
    EXPECT_THROW(Physics2D::Raycast({0, 0}, {0, 0}, 1), std::invalid_argument);
    EXPECT_THROW(Physics2D::Raycast({0, 0}, {0, 1}, 0), std::invalid_argument);
    EXPECT_THROW(Physics2D::Raycast({0, 0}, {0, 1}, INFINITY), std::invalid_argument);
}

TEST_F(RaycastTest, ChildColliderSitsOnItsBodyAtItsLocalOffset) {
    engine::GameObject& car = engine().CreateObject("Car");
    car.transform().SetPosition({20, 3, 0});
    engine::GameObject& nose = engine().CreateObject("Nose", &car.transform());
    nose.transform().SetLocalPosition({2, 0, 0});
    // The collider is added before its parent has a body, so it must be attached when the body
    // arrives.
    nose.AddComponent<engine::CircleCollider2D>(0.5f);
    engine::Rigidbody2D& body = car.AddComponent<engine::Rigidbody2D>();
    body.SetGravityScale(0.0f);
    // No step has run, so the shape must already be in place: centre (20 + 2, 3), radius 0.5, top
    // at 3.5.
    const auto hit = Physics2D::Raycast({22, 10}, {0, -1}, 15);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider->attachedRigidbody(), &body);
    EXPECT_NEAR(hit->point.y, 3.5f, 1e-4f);
}

}  // namespace
}  // namespace physics_test
