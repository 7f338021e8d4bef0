// The layer matrix and ignore pairs behind every new Box2D contact.
#include "engine/physics/CollisionFilter.h"

#include <box2d/b2_fixture.h>

#include <stdexcept>

#include "engine/physics/Collider2D.h"

namespace engine {
namespace {
// Answers Box2D's question whether two fixtures may form a contact. The collider behind each
// fixture comes from its user data; the pair passes when the layer matrix allows both layers and
// the two ids are not in the ignore set. Row writes go through SetLayersCollide, which sets a cell
// and its mirror, so either row gives the same answer.
void CheckLayer(int layer) {
    if (layer < 0 || layer >= Layers::kCount)
        throw std::out_of_range("layer " + std::to_string(layer) + " is not in 0..31");
}
const Collider2D& ColliderOf(b2Fixture& fixture) {
    return *reinterpret_cast<const Collider2D*>(fixture.GetUserData().pointer);
}
}  // namespace

bool CollisionFilter::ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) {
    const Collider2D& a = ColliderOf(*fixtureA);
    const Collider2D& b = ColliderOf(*fixtureB);
    // Box2D asks when it creates or refilters a contact, so a rule change alone does not end one
    // that exists.
    return LayersCollide(a.layer(), b.layer()) && !IsIgnored(a, b);
}

bool CollisionFilter::LayersCollide(int layerA, int layerB) const {
    CheckLayer(layerA);
    CheckLayer(layerB);
    // With mask 0b101, layers 0 and 2 collide and layer 1 does not.
    return (masks_[layerA] >> layerB) & 1u;
}

void CollisionFilter::SetLayersCollide(int layerA, int layerB, bool collide) {
    CheckLayer(layerA);
    CheckLayer(layerB);
    auto set = [collide](std::uint32_t& mask, int bit) {
        mask = collide ? mask | (1u << bit) : mask & ~(1u << bit);
    };
    set(masks_[layerA], layerB);
    set(masks_[layerB], layerA);
}

std::uint32_t CollisionFilter::LayerMask(int layer) const {
    CheckLayer(layer);
    return masks_[layer];
}

void CollisionFilter::SetLayerMask(int layer, std::uint32_t mask) {
    CheckLayer(layer);
    for (int other = 0; other < Layers::kCount; ++other)
        SetLayersCollide(layer, other, (mask >> other) & 1u);
}

bool CollisionFilter::IsIgnored(const Collider2D& a, const Collider2D& b) const {
    return ignoredPairs_.contains(Key(a, b));
}

void CollisionFilter::SetIgnored(const Collider2D& a, const Collider2D& b, bool ignore) {
    if (ignore)
        ignoredPairs_.insert(Key(a, b));
    else
        ignoredPairs_.erase(Key(a, b));
}

void CollisionFilter::Forget(const Collider2D& collider) {
    std::erase_if(ignoredPairs_, [id = collider.id()](const auto& pair) {
        return pair.first == id || pair.second == id;
    });
}

std::pair<std::uint64_t, std::uint64_t> CollisionFilter::Key(const Collider2D& a,
                                                             const Collider2D& b) {
    // Ordering the ids makes (7, 3) and (3, 7) the same key, so argument order does not matter.
    return std::minmax(a.id(), b.id());
}

}  // namespace engine
