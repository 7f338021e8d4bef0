// The physics module: world ownership, the step sequence, event delivery and ray casts.
#include "engine/physics/PhysicsWorld.h"

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_joint.h>
#include <box2d/b2_world.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <typeinfo>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Guard.h"
#include "engine/physics/Box2DConvert.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Joint2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {
namespace {
using physics_detail::ToB2;
using physics_detail::ToVector2;

// Counts ancestors: a root gives 0, its child 1. PushPoses sorts by this, so a parent's number is
// always smaller than its child's.
int Depth(const Transform& t) {
    int depth = 0;
    for (const Transform* p = t.parent(); p; p = p->parent()) ++depth;
    return depth;
}

/// The live components of the collider's object, then of the body's object when that is another
/// one, whose class overrides one of `callbacks`: a snapshot, since handlers may add components.
std::vector<Ref<Component>> ReceiversOf(Collider2D& collider, std::uint8_t callbacks) {
    Rigidbody2D* body = collider.attachedRigidbody();
    // Stays null when the body sits on the collider's own object; otherwise those components would
    // be collected twice and called twice for one event.
    const GameObject* bodyObject =
        body && &body->gameObject() != &collider.gameObject() ? &body->gameObject() : nullptr;
    std::vector<Ref<Component>> receivers;
    auto collect = [&](const GameObject& object) {
        for (const auto& c : object.components())
            if (c->Overrides(callbacks)) receivers.emplace_back(c.get());
    };
    collect(collider.gameObject());
    if (bodyObject) collect(*bodyObject);
    return receivers;
}

/// Calls `notify` on every receiver still live and enabled.
template <typename Call>
void NotifyAll(const std::vector<Ref<Component>>& receivers, const char* callback, Call&& notify) {
    for (const Ref<Component>& c : receivers) {
        // An earlier handler in this same loop may have destroyed or disabled a later receiver, so
        // the check is made right before each call and not when the list is built.
        if (!c || !c->isActiveAndEnabled()) continue;
        // The type is taken before the call: a handler may destroy its own component, then fail.
        const std::type_info& type = typeid(*c);
        Guard([&] { return TypeNameOf(type) + "." + callback; }, [&] { notify(*c); });
    }
}

// Serves one side of a pair. The references are resolved again on each call, because handlers run
// for the first side may have destroyed either collider before the second side's turn.
void DeliverOne(ContactPhase phase, const TouchingPair& pair, bool toFirst) {
    Collider2D* own = toFirst ? pair.first.Get() : pair.second.Get();
    Collider2D* other = toFirst ? pair.second.Get() : pair.first.Get();
    if (!own || !other) return;  // destroyed since; its pointers must not reach a handler
    const auto receivers = ReceiversOf(*own, pair.trigger ? kTriggerCallbacks : kCollisionCallbacks);
    // Leaving here spares building the Collision2D for contacts that nobody listens to.
    if (receivers.empty()) return;
    if (pair.trigger) {
        // Indexed by the numeric value of the phase, so the order of the names must follow the
        // order of the enumerators.
        static constexpr const char* kNames[] = {"OnTriggerEnter2D", "OnTriggerStay2D",
                                                 "OnTriggerExit2D"};
        NotifyAll(receivers, kNames[static_cast<int>(phase)], [&](Component& c) {
            if (phase == ContactPhase::Enter) c.OnTriggerEnter2D(*other);
            if (phase == ContactPhase::Stay) c.OnTriggerStay2D(*other);
            if (phase == ContactPhase::Exit) c.OnTriggerExit2D(*other);
        });
        return;
    }
    // Built once from this side's point of view and shared by its receivers.
    const Collision2D collision = CollisionFor(pair, toFirst);
    static constexpr const char* kNames[] = {"OnCollisionEnter2D", "OnCollisionStay2D",
                                             "OnCollisionExit2D"};
    NotifyAll(receivers, kNames[static_cast<int>(phase)], [&](Component& c) {
        if (phase == ContactPhase::Enter) c.OnCollisionEnter2D(collision);
        if (phase == ContactPhase::Stay) c.OnCollisionStay2D(collision);
        if (phase == ContactPhase::Exit) c.OnCollisionExit2D(collision);
    });
}

// Box2D reports fixtures along a ray in no set order. The value returned from each report steers
// the search, so the last hit stored is the closest one.
class ClosestHit final : public b2RayCastCallback {
public:
    explicit ClosestHit(std::uint32_t mask) : mask_(mask) {}

    float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal,
                        float fraction) override {
        auto* collider = reinterpret_cast<Collider2D*>(fixture->GetUserData().pointer);
        // Tests the layer's own bit: layer 3 passes a mask of 8, since (8 >> 3) & 1 is 1. The
        // shift needs a layer from 0 to 31.
        if (fixture->IsSensor() || !((mask_ >> collider->layer()) & 1u))
            return -1.0f;  // pass through
        // The distance stays 0 here because the callback knows only the fraction; Raycast fills it
        // in.
        hit = RaycastHit2D{ToVector2(point), ToVector2(normal), fraction, 0.0f, collider};
        return fraction;  // clip the ray: only closer hits follow
    }

    std::optional<RaycastHit2D> hit;

private:
    std::uint32_t mask_;
};
}  // namespace

/// Box2D drops fixtures and joints along with their body; the components must forget them.
class PhysicsWorld::DestructionListener final : public b2DestructionListener {
public:
    // Called for joints that go down with a body, not for ones destroyed directly. Without it
    // joint_ would point to freed memory.
    void SayGoodbye(b2Joint* joint) override {
        reinterpret_cast<Joint2D*>(joint->GetUserData().pointer)->joint_ = nullptr;
    }
    void SayGoodbye(b2Fixture* fixture) override {
        reinterpret_cast<Collider2D*>(fixture->GetUserData().pointer)->ForgetFixture(fixture);
    }
};

PhysicsWorld::PhysicsWorld()
    : world_(std::make_unique<b2World>(b2Vec2(0.0f, -9.81f))),
      destructionListener_(std::make_unique<DestructionListener>()) {
    // Box2D stores these three as plain pointers and does not own them, so they have to live as
    // long as the world can call them.
    world_->SetContactFilter(&filter_);
    world_->SetContactListener(&tracker_);
    world_->SetDestructionListener(destructionListener_.get());
}

// Defined here because the unique_ptr members need the complete b2World and DestructionListener
// types, which the header only declares.
PhysicsWorld::~PhysicsWorld() = default;

PhysicsWorld& PhysicsWorld::Of(const Engine& engine) {
    PhysicsWorld* world = engine.GetModule<PhysicsWorld>();
    if (!world) throw std::logic_error("physics components need the PhysicsWorld engine module");
    return *world;
}

void PhysicsWorld::FixedStep(Engine& engine, float stepSeconds) {
    // Written as a negation so that NaN is turned away along with 0 and negative steps.
    if (!(stepSeconds > 0.0f)) return;
    // The order matters: moves, layer changes and joints made since the last step must reach Box2D
    // before it solves, or they would take effect one step late.
    PullMovedTransforms();
    RefilterChangedLayers();
    ConnectPendingJoints();
    // The tracker is the world's contact listener, so it has to be ready before Step starts
    // reporting to it.
    tracker_.BeginStep();
    world_->Step(stepSeconds, kVelocityIterations, kPositionIterations);
    PushPoses(engine);
    // Handlers run last, when Box2D has unlocked the world and they may create or destroy bodies.
    // The transforms they read already hold this step's poses.
    Deliver(tracker_.TakeEvents());
}

Vector2 PhysicsWorld::gravity() const { return ToVector2(world_->GetGravity()); }

void PhysicsWorld::SetGravity(Vector2 gravity) { world_->SetGravity(ToB2(gravity)); }

std::optional<RaycastHit2D> PhysicsWorld::Raycast(Vector2 origin, Vector2 direction, float distance,
                                                  int layerMask) const {
    if (!(direction.magnitude() > 0.0f)) throw std::invalid_argument("Raycast: direction is zero");
    if (!std::isfinite(distance) || distance <= 0.0f)
        throw std::invalid_argument("Raycast: distance must be finite and > 0");
    // Normalizing makes the ray exactly `distance` long, whatever the length of `direction`. A hit
    // at fraction 0.25 of a 10 unit ray is therefore 2.5 units away.
    const Vector2 end = origin + direction.normalized() * distance;
    ClosestHit callback(static_cast<std::uint32_t>(layerMask));
    world_->RayCast(&callback, ToB2(origin), ToB2(end));
    if (callback.hit) callback.hit->distance = callback.hit->fraction * distance;
    return callback.hit;
}

// Visits every fixture in the world, including those on colliders' own static bodies. It only
// flags contacts; the filter is asked again during the next step.
void PhysicsWorld::RefilterAll() {
    for (b2Body* b = world_->GetBodyList(); b; b = b->GetNext())
        for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) f->Refilter();
}

void PhysicsWorld::Refilter(Collider2D& collider) {
    for (b2Fixture* f : collider.fixtures_) f->Refilter();
}

// Must not be reached while Box2D is stepping, since the world is locked then.
b2Body& PhysicsWorld::CreateBody(const b2BodyDef& def) { return *world_->CreateBody(&def); }

void PhysicsWorld::DestroyBody(b2Body& body) { world_->DestroyBody(&body); }

void PhysicsWorld::Add(Rigidbody2D& body) {
    bodies_.push_back(&body);
    // Forces PushPoses to rebuild its order; without this the new body would not write its pose
    // until the hierarchy changed.
    pushOrderVersion_.reset();
}
void PhysicsWorld::Remove(Rigidbody2D& body) {
    std::erase(bodies_, &body);
    // pushOrder_ may still hold the removed pointer, so it must be rebuilt before PushPoses walks
    // it again.
    pushOrderVersion_.reset();
}
void PhysicsWorld::Add(Collider2D& staticCollider) { staticColliders_.push_back(&staticCollider); }
void PhysicsWorld::Remove(Collider2D& staticCollider) {
    std::erase(staticColliders_, &staticCollider);
}
void PhysicsWorld::Add(Joint2D& joint) { joints_.push_back(&joint); }
void PhysicsWorld::Remove(Joint2D& joint) { std::erase(joints_, &joint); }

void PhysicsWorld::ConnectPendingJoints() {
    // Walks a copy, so that a joint added or removed while another is being created cannot
    // invalidate the loop.
    for (Joint2D* joint : std::vector<Joint2D*>(joints_)) joint->TryCreate();
}

// Reached from Rigidbody2D::ApplyMass, for joints whose settings depend on the mass of the bodies
// they connect.
void PhysicsWorld::NotifyMassChanged(const b2Body& body) {
    for (Joint2D* joint : joints_)
        if (joint->TouchesBody(&body)) joint->OnMassChanged();
}

void PhysicsWorld::PullMovedTransforms() {
    for (Rigidbody2D* body : bodies_) body->PullTransform();
    for (Collider2D* collider : staticColliders_) {
        const Transform& t = collider->transform();
        const std::uint64_t stamp = t.PoseStamp();
        // An unchanged stamp means the pose was already taken over, which keeps colliders at rest
        // cheap.
        if (stamp == collider->pulledStamp_) continue;
        collider->pulledStamp_ = stamp;
        const Vector3 p = t.position();
        // A collider is listed in staticColliders_ only while it has this body; the dereference
        // relies on that.
        b2Body& body = *collider->ownStaticBody_;
        const b2Vec2 position(p.x, p.y);
        const float angle = t.rotation() * physics_detail::kDegreesToRadians;
        // The exact comparison works because the same transform values convert to the same floats.
        // It spares moving the fixtures in the broad phase when x, y and angle are unchanged.
        if (body.GetPosition() != position || body.GetAngle() != angle)
            body.SetTransform(position, angle);
    }
}

void PhysicsWorld::RefilterChangedLayers() {
    auto check = [this](Collider2D& collider) {
        // A collider with several fixtures comes up once for each. The first visit stores the new
        // layer, so the others stop here and it is refiltered once.
        if (collider.filteredLayer_ == collider.layer()) return;
        collider.filteredLayer_ = collider.layer();
        Refilter(collider);
    };
    for (b2Body* b = world_->GetBodyList(); b; b = b->GetNext())
        for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext())
            check(*reinterpret_cast<Collider2D*>(f->GetUserData().pointer));
}

void PhysicsWorld::PushPoses(const Engine& engine) {
    // Parents first, so that a child body's world pose is not moved by its parent afterwards.
    // The order holds until a body comes or goes or an object changes parent.
    if (pushOrderVersion_ != engine.structureVersion()) {
        std::vector<std::pair<int, Rigidbody2D*>> ordered;
        for (Rigidbody2D* body : bodies_) ordered.emplace_back(Depth(body->transform()), body);
        // Stable, so bodies of equal depth keep the order in which they were added: depths 2, 0,
        // 1, 0 become 0, 0, 1, 2 with the two roots in their old order.
        std::stable_sort(ordered.begin(), ordered.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        pushOrder_.clear();
        for (const auto& [depth, body] : ordered) pushOrder_.push_back(body);
        pushOrderVersion_ = engine.structureVersion();
    }
    for (Rigidbody2D* body : pushOrder_) body->PushTransform();
    // Records the poses just written as the synced state, so that the next PullMovedTransforms
    // does not take them for moves made by game code.
    for (Rigidbody2D* body : pushOrder_) body->RememberTransform();
}

void PhysicsWorld::Deliver(const std::vector<ContactEvent>& events) {
    // Both sides of one event are served before the next event, the first collider's receivers
    // ahead of the second's.
    for (const ContactEvent& event : events) {
        DeliverOne(event.phase, event.pair, true);
        DeliverOne(event.phase, event.pair, false);
    }
}

}  // namespace engine
