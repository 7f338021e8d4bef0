// Decides which fixtures may touch: a 32 x 32 layer matrix and pairs of colliders set to ignore
// each other (Box2D's 16-bit category filter cannot hold 32 layers).
#pragma once

#include <box2d/b2_world_callbacks.h>

#include <array>
#include <cstdint>
#include <set>
#include <utility>

#include "engine/core/Layers.h"

namespace engine {

class Collider2D;

class CollisionFilter final : public b2ContactFilter {
public:
    CollisionFilter() { masks_.fill(~0u); }

    bool ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) override;
    bool LayersCollide(int layerA, int layerB) const;
    /// Sets or clears both directions of a matrix cell. Throws std::out_of_range for bad layers.
    void SetLayersCollide(int layerA, int layerB, bool collide);
    /// Bit i set: `layer` collides with layer i.
    std::uint32_t LayerMask(int layer) const;
    /// Replaces a row and keeps the matrix symmetric.
    void SetLayerMask(int layer, std::uint32_t mask);

    bool IsIgnored(const Collider2D& a, const Collider2D& b) const;
    void SetIgnored(const Collider2D& a, const Collider2D& b, bool ignore);
    /// Drops every pair that names this collider (it is going away).
    void Forget(const Collider2D& collider);

private:
    static std::pair<std::uint64_t, std::uint64_t> Key(const Collider2D& a, const Collider2D& b);

    std::array<std::uint32_t, Layers::kCount> masks_{};
    std::set<std::pair<std::uint64_t, std::uint64_t>> ignoredPairs_;
};

}  // namespace engine
