// Static access to the running engine's physics: gravity, ray casts and what collides.
#pragma once

#include <optional>

#include "engine/core/Layers.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

/// Every call goes to the PhysicsWorld of the running engine and throws std::logic_error when
/// there is none.
class Physics2D {
public:
    /// Every layer but "Ignore Raycast".
    static constexpr int kDefaultRaycastLayers = ~(1 << Layers::kIgnoreRaycast);
    static constexpr int kAllLayers = ~0;

    /// Units per second squared.
    static Vector2 gravity();
    static void SetGravity(Vector2 gravity);

    /// The closest non-trigger hit along `direction` within `distance` units.
    static std::optional<RaycastHit2D> Raycast(Vector2 origin, Vector2 direction, float distance,
                                               int layerMask = kDefaultRaycastLayers);

    /// Layer matrix cell; both directions change together. Throws std::out_of_range.
    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layerA, int layerB);
    /// Bit i set: colliders on `layer` collide with colliders on layer i.
    static int GetLayerCollisionMask(int layer);
    static void SetLayerCollisionMask(int layer, int mask);

    /// Keeps two colliders from touching whatever their layers.
    static void IgnoreCollision(Collider2D& a, Collider2D& b, bool ignore = true);
    static bool GetIgnoreCollision(const Collider2D& a, const Collider2D& b);
};

}  // namespace engine
