// Listens to Box2D contacts during a step and turns them into enter, stay and exit events per
// pair of colliders, with the points, normals and impulses a handler needs.
#pragma once

#include <box2d/b2_world_callbacks.h>

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "engine/physics/Collision2D.h"

namespace engine {

enum class ContactPhase { Enter, Stay, Exit };

/// Two colliders touching through one or more Box2D contacts (a chain has one per edge).
struct TouchingPair {
    std::pair<std::uint64_t, std::uint64_t> key;  // the two collider ids, smaller first
    Ref<Collider2D> first;                        // the collider with the smaller id
    Ref<Collider2D> second;
    bool trigger = false;
    int contactCount = 0;
    Vector2 firstVelocity;  // body velocities when the pair began touching, units per second
    Vector2 secondVelocity;
    std::vector<ContactPoint2D> points;  // normals point from first to second
    std::int64_t solvedStep = -1;
};

struct ContactEvent {
    ContactPhase phase;
    TouchingPair pair;
};

class ContactTracker final : public b2ContactListener {
public:
    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;
    void PostSolve(b2Contact* contact, const b2ContactImpulse* impulse) override;

    /// Marks the start of a world step, so impulses of a new solve replace the old ones.
    void BeginStep() { ++step_; }
    /// The events since the last call: enters, then stays of pairs that did not just begin,
    /// then exits (also those caused between steps, by disabling or destroying).
    std::vector<ContactEvent> TakeEvents();

private:
    using Key = std::pair<std::uint64_t, std::uint64_t>;
    static Key KeyOf(b2Contact& contact);
    static void ReadPoints(b2Contact& contact, TouchingPair& pair, const b2ContactImpulse* impulse);

    std::map<Key, TouchingPair> pairs_;
    std::vector<Key> entered_;
    std::vector<ContactEvent> exited_;
    std::int64_t step_ = 0;
};

/// The collision as seen by one side of a pair.
Collision2D CollisionFor(const TouchingPair& pair, bool receiverIsFirst);

}  // namespace engine
