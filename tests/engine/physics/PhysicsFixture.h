// Shared fixture of the physics tests: a headless engine with the physics module, exact step
// counts, and builders for ground, boxes and wheels.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/ShapeColliders2D.h"
#include "engine/time/Clock.h"
#include "tests/support/HeadlessEngine.h"

namespace physics_test {

class PhysicsTest : public test_support::HeadlessEngineTest {
protected:
    PhysicsTest() { engine().AddModule(std::make_unique<engine::PhysicsWorld>()); }

    engine::PhysicsWorld& world() { return *engine().GetModule<engine::PhysicsWorld>(); }

    /// Runs frames of 1/61 s (never more than one step each) until exactly `count` more physics
    /// steps of 0.02 s have run.
    void Steps(int count) {
        const auto target = engine().clock().fixedStepCount + count;
        while (engine().clock().fixedStepCount < target) engine().Tick(1.0 / 61);
    }

    /// A flat track chain from x = -50 to 50 at height y, wound to be solid from above.
    engine::EdgeCollider2D& Ground(float y = 0.0f, bool solidFromAbove = true) {
        std::vector<engine::Vector2> points{{-50, y}, {0, y}, {50, y}};
        if (!solidFromAbove) std::reverse(points.begin(), points.end());
        engine::GameObject& go = engine().CreateObject("Ground");
        return go.AddComponent<engine::EdgeCollider2D>(points, FrictionDef());
    }

    /// A 1 x 1 dynamic box whose centre starts at `position`.
    engine::Rigidbody2D& Box(engine::Vector2 position, const char* name = "Box") {
        engine::GameObject& go = engine().CreateObject(name);
        go.transform().SetPosition({position.x, position.y, 0});
        go.AddComponent<engine::BoxCollider2D>(engine::Vector2{1, 1}, FrictionDef());
        return go.AddComponent<engine::Rigidbody2D>();
    }

    static engine::Collider2DDef FrictionDef() {
        engine::Collider2DDef def;
        def.material.friction = 0.9f;
        return def;
    }
};

}  // namespace physics_test
