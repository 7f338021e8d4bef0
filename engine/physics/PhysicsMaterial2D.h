// Surface values of a collider: friction and bounciness.
#pragma once

namespace engine {

struct PhysicsMaterial2D {
    /// Coulomb friction coefficient, 0 or more; Box2D mixes two surfaces as sqrt(a * b).
    float friction = 0.4f;
    /// Restitution, 0 (no bounce) to 1 (elastic); Box2D mixes two surfaces by taking the larger.
    float bounciness = 0.0f;
};

}  // namespace engine
