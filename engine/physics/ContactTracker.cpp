// Pair bookkeeping for contacts: counts Box2D contacts per collider pair, keeps the points and
// impulses of the latest solve, and queues enter and exit events.
#include "engine/physics/ContactTracker.h"

#include <box2d/b2_body.h>
#include <box2d/b2_contact.h>
#include <box2d/b2_fixture.h>

#include <algorithm>

#include "engine/physics/Box2DConvert.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {
namespace {
using physics_detail::ToVector2;

// Folds Box2D's per-fixture contacts into one record per collider pair. BeginContact opens or
// joins the record and EndContact closes it when its last contact ends, while PostSolve refreshes
// points and impulses during the step. TakeEvents then drains the enter and exit queues and
// derives stays from the open records, and CollisionFor turns a record into one receiver's view.
// BeginStep has to run before each world step, because PostSolve compares step numbers to tell old
// points from new.
Collider2D& ColliderOf(b2Fixture* fixture) {
    return *reinterpret_cast<Collider2D*>(fixture->GetUserData().pointer);
}
}  // namespace

ContactTracker::Key ContactTracker::KeyOf(b2Contact& contact) {
    // minmax returns references to temporary ids; the conversion to Key copies them before they
    // expire.
    return std::minmax(ColliderOf(contact.GetFixtureA()).id(),
                       ColliderOf(contact.GetFixtureB()).id());
}

void ContactTracker::ReadPoints(b2Contact& contact, TouchingPair& pair,
                                const b2ContactImpulse* impulse) {
    const int count = contact.GetManifold()->pointCount;
    // Sensor contacts have no manifold points, so trigger pairs stay without points.
    if (count == 0) return;
    b2WorldManifold manifold;
    contact.GetWorldManifold(&manifold);
    // Box2D's normal points from fixture A to B; the pair's from first to second.
    const bool aIsFirst = &ColliderOf(contact.GetFixtureA()) == pair.first.Get();
    const Vector2 normal = ToVector2(manifold.normal) * (aIsFirst ? 1.0f : -1.0f);
    for (int i = 0; i < count; ++i) {
        ContactPoint2D& p = pair.points.emplace_back();
        p.point = ToVector2(manifold.points[i]);
        p.normal = normal;
        if (impulse) {
            p.normalImpulse = impulse->normalImpulses[i];
            p.tangentImpulse = impulse->tangentImpulses[i];
        }
    }
}

void ContactTracker::BeginContact(b2Contact* contact) {
    const Key key = KeyOf(*contact);
    auto [it, isNew] = pairs_.try_emplace(key);
    TouchingPair& pair = it->second;
    // A chain touched on two edges counts 1, then 2; only the first contact queues an enter and
    // records velocities.
    if (++pair.contactCount > 1) {
        ReadPoints(*contact, pair, nullptr);
        return;
    }
    b2Fixture* a = contact->GetFixtureA();
    b2Fixture* b = contact->GetFixtureB();
    // Box2D's A and B follow no id order, so swap when a is not the collider with the smaller id.
    if (ColliderOf(a).id() != key.first) std::swap(a, b);
    pair.key = key;
    pair.first = &ColliderOf(a);
    pair.second = &ColliderOf(b);
    pair.trigger = a->IsSensor() || b->IsSensor();
    pair.firstVelocity = ToVector2(a->GetBody()->GetLinearVelocity());
    pair.secondVelocity = ToVector2(b->GetBody()->GetLinearVelocity());
    ReadPoints(*contact, pair, nullptr);
    entered_.push_back(key);
}

void ContactTracker::EndContact(b2Contact* contact) {
    const auto it = pairs_.find(KeyOf(*contact));
    // At count 2 the first end leaves 1 and the pair stays open; the second reaches 0 and queues
    // the exit.
    if (it == pairs_.end() || --it->second.contactCount > 0) return;
    exited_.push_back({ContactPhase::Exit, std::move(it->second)});
    pairs_.erase(it);
}

void ContactTracker::PostSolve(b2Contact* contact, const b2ContactImpulse* impulse) {
    const auto it = pairs_.find(KeyOf(*contact));
    if (it == pairs_.end()) return;
    TouchingPair& pair = it->second;
    // The first solve of a step clears the old points; further contacts of the pair in that step
    // append theirs.
    if (pair.solvedStep != step_) {
        pair.points.clear();
        pair.solvedStep = step_;
    }
    ReadPoints(*contact, pair, impulse);
}

std::vector<ContactEvent> ContactTracker::TakeEvents() {
    std::vector<ContactEvent> events;
    for (const Key& key : entered_) {
        if (const auto it = pairs_.find(key); it != pairs_.end()) {
            events.push_back({ContactPhase::Enter, it->second});
            continue;
        }
        // Began and ended before delivery: the exit holds its last state.
        const auto gone = std::find_if(exited_.begin(), exited_.end(),
                                       [&](const ContactEvent& e) { return e.pair.key == key; });
        if (gone != exited_.end()) events.push_back({ContactPhase::Enter, gone->pair});
    }
    // A pair queued as entered got its enter above, so it gets no stay in this batch.
    for (const auto& [key, pair] : pairs_)
        if (std::find(entered_.begin(), entered_.end(), key) == entered_.end())
            events.push_back({ContactPhase::Stay, pair});
    for (ContactEvent& exit : exited_) events.push_back(std::move(exit));
    entered_.clear();
    exited_.clear();
    return events;
}

Collision2D CollisionFor(const TouchingPair& pair, bool receiverIsFirst) {
    Collision2D c;
    c.ownCollider = receiverIsFirst ? pair.first.Get() : pair.second.Get();
    c.otherCollider = receiverIsFirst ? pair.second.Get() : pair.first.Get();
    // Needs a live other collider: its body, object and layer are read through it.
    c.otherRigidbody = c.otherCollider->attachedRigidbody();
    c.otherObject = &c.otherCollider->gameObject();
    c.otherLayer = c.otherCollider->layer();
    c.relativeVelocity = receiverIsFirst ? pair.secondVelocity - pair.firstVelocity
                                         : pair.firstVelocity - pair.secondVelocity;
    c.contacts = pair.points;
    // Stored normals run from first to second; the first collider needs them pointing toward
    // itself, so (0, 1) becomes (0, -1).
    if (receiverIsFirst)
        for (ContactPoint2D& p : c.contacts) p.normal = p.normal * -1.0f;
    return c;
}

}  // namespace engine
