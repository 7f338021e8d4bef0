// What a contact handler receives: both colliders, the other side's object and layer, the
// contact points with their normals and impulses.
#pragma once

#include <vector>

#include "engine/core/Vector.h"

namespace engine {

class Collider2D;
class GameObject;
class Rigidbody2D;

struct ContactPoint2D {
    /// World position, units.
    Vector2 point;
    /// Unit normal pointing from the other collider toward the receiving one.
    Vector2 normal;
    /// Impulse along the normal from the latest solve, N·s; 0 before the first solve.
    float normalImpulse = 0.0f;
    /// Friction impulse along (normal.y, -normal.x) from the latest solve, N·s.
    float tangentImpulse = 0.0f;
};

struct Collision2D {
    /// The receiver's collider.
    Collider2D* ownCollider = nullptr;
    /// The collider touched.
    Collider2D* otherCollider = nullptr;
    /// The other collider's body; null for a collider without a Rigidbody2D.
    Rigidbody2D* otherRigidbody = nullptr;
    /// The other collider's object.
    GameObject* otherObject = nullptr;
    /// Layer index of the other collider's object.
    int otherLayer = 0;
    /// Other body's velocity minus the receiver's when the contact began, units per second.
    Vector2 relativeVelocity;
    /// Contact points of the latest step; empty when the contact has no manifold yet.
    std::vector<ContactPoint2D> contacts;
};

}  // namespace engine
