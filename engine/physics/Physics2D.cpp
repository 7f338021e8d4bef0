// The Physics2D facade over the running engine's PhysicsWorld.
#include "engine/physics/Physics2D.h"

#include "engine/core/Engine.h"

namespace engine {
namespace {
// The lookup runs anew on each call, so no reference is kept that could outlive a change of the
// current engine.
PhysicsWorld& World() { return PhysicsWorld::Of(Engine::Current()); }
}  // namespace

Vector2 Physics2D::gravity() { return World().gravity(); }

void Physics2D::SetGravity(Vector2 gravity) { World().SetGravity(gravity); }

std::optional<RaycastHit2D> Physics2D::Raycast(Vector2 origin, Vector2 direction, float distance,
                                               int layerMask) {
    return World().Raycast(origin, direction, distance, layerMask);
}

void Physics2D::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    // The filter stores permission while the caller states a prohibition, hence the negation:
    // ignore = true writes false.
    World().filter().SetLayersCollide(layerA, layerB, !ignore);
    // Box2D keeps its verdict on an existing contact until the fixture is flagged for refiltering.
    World().RefilterAll();
}

bool Physics2D::GetIgnoreLayerCollision(int layerA, int layerB) {
    return !World().filter().LayersCollide(layerA, layerB);
}

int Physics2D::GetLayerCollisionMask(int layer) {
    return static_cast<int>(World().filter().LayerMask(layer));
}

void Physics2D::SetLayerCollisionMask(int layer, int mask) {
    // The cast keeps the bit pattern: -1 becomes 0xFFFFFFFF, every layer.
    World().filter().SetLayerMask(layer, static_cast<std::uint32_t>(mask));
    World().RefilterAll();
}

void Physics2D::IgnoreCollision(Collider2D& a, Collider2D& b, bool ignore) {
    World().filter().SetIgnored(a, b, ignore);
    // One side is enough, because both fixtures share the contact being flagged.
    World().Refilter(a);
}

bool Physics2D::GetIgnoreCollision(const Collider2D& a, const Collider2D& b) {
    return World().filter().IsIgnored(a, b);
}

}  // namespace engine
