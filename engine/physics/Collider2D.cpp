// Collider attachment: finding the body, creating and destroying fixtures, live changes.
#include "engine/physics/Collider2D.h"

#include <box2d/b2_body.h>
#include <box2d/b2_contact.h>
#include <box2d/b2_fixture.h>

#include <atomic>
#include <cmath>

#include "engine/physics/Box2DConvert.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {
namespace {
using physics_detail::kDegreesToRadians;

// Gives a collider its Box2D fixtures and keeps them in step with its settings. OnEnable attaches
// to the Rigidbody2D it finds, or creates a static body of its own when there is none, and
// AttachTo makes one fixture for each shape EmitShapes hands it. Trigger and offset changes
// rebuild the fixtures, while a material change edits them in place. Detach undoes the attachment.
// Ids count up from 1 atomically, so colliders created on different threads get different ones.
std::uint64_t NextColliderId() {
    static std::atomic<std::uint64_t> next{1};
    return next++;
}

/// The collider's frame in its body's frame (position and rotation; scale is not applied).
b2Transform RelativeTo(const Transform& body, const Transform& collider) {
    // Maps collider space to world, then world to body space: with no rotation or scale, a body at
    // (10, 0) and a collider at (12, 3) give the offset (2, 3).
    const Matrix2D m = body.LocalToWorld().Inverse() * collider.LocalToWorld();
    return b2Transform({m.tx, m.ty}, b2Rot(std::atan2(m.b, m.a)));
}
}  // namespace

Collider2D::Collider2D(const Collider2DDef& def) : def_(def), id_(NextColliderId()) {}

Rigidbody2D* Collider2D::attachedRigidbody() const { return rigidbody_.Get(); }

void Collider2D::SetTrigger(bool isTrigger) {
    def_.isTrigger = isTrigger;
    Rebuild();
}

void Collider2D::SetMaterial(const PhysicsMaterial2D& material) {
    def_.material = material;
    for (b2Fixture* f : fixtures_) {
        f->SetFriction(material.friction);
        f->SetRestitution(material.bounciness);
        // Touching contacts keep the values they mixed at creation unless told.
        for (b2ContactEdge* e = f->GetBody()->GetContactList(); e; e = e->next) {
            // The list covers the whole body, so contacts that belong to its other fixtures are
            // skipped.
            if (e->contact->GetFixtureA() != f && e->contact->GetFixtureB() != f) continue;
            e->contact->ResetFriction();
            e->contact->ResetRestitution();
        }
    }
}

void Collider2D::SetOffset(Vector2 offset) {
    def_.offset = offset;
    Rebuild();
}

void Collider2D::OnEnable() {
    world_ = &PhysicsWorld::Of(engine());
    if (Rigidbody2D* body = gameObject().GetComponentInParent<Rigidbody2D>()) {
        // The body attaches its colliders when it enters the world.
        rigidbody_ = body;
        // With the Box2D body already there, the collider attaches itself, and the mass is worked
        // out again to count the new fixtures.
        if (body->body_) {
            AttachTo(*body->body_, body->transform());
            body->ApplyMass();
        }
        return;
    }
    b2BodyDef def;
    def.type = b2_staticBody;
    const Vector3 p = transform().position();
    def.position = {p.x, p.y};
    def.angle = transform().rotation() * kDegreesToRadians;
    ownStaticBody_ = &world_->CreateBody(def);
    pulledStamp_ = kNeverPulled;
    AttachTo(*ownStaticBody_, transform());
    world_->Add(*this);
}

void Collider2D::OnDisable() { Detach(); }

void Collider2D::OnDestroy() {
    if (world_) world_->filter().Forget(*this);
}

void Collider2D::Detach() {
    // Fixtures go before the body, because Box2D frees a body's fixtures with it and fixtures_
    // would be left holding dead pointers.
    DestroyFixtures();
    if (ownStaticBody_) {
        world_->Remove(*this);
        world_->DestroyBody(*ownStaticBody_);
        ownStaticBody_ = nullptr;
    }
    // Runs after the fixtures are gone, so the body's mass no longer includes them.
    if (Rigidbody2D* body = rigidbody_.Get(); body && body->body_) body->ApplyMass();
    rigidbody_.Reset();
}

void Collider2D::AttachTo(b2Body& body, const Transform& bodyTransform) {
    // Makes a repeated attach replace the fixtures instead of doubling them.
    DestroyFixtures();
    filteredLayer_ = layer();
    b2FixtureDef def;
    def.friction = def_.material.friction;
    def.restitution = def_.material.bounciness;
    def.density = 1.0f;
    def.isSensor = def_.isTrigger;
    // Leads from a fixture back to its collider, so no fixture may outlive this object.
    def.userData.pointer = reinterpret_cast<std::uintptr_t>(this);
    const b2Transform toBody = RelativeTo(bodyTransform, transform());
    EmitShapes(toBody, [&](const b2Shape& shape) {
        def.shape = &shape;
        // CreateFixture clones the shape, so `shape` need only live for this call.
        fixtures_.push_back(body.CreateFixture(&def));
    });
}

void Collider2D::DestroyFixtures() {
    for (b2Fixture* f : fixtures_) f->GetBody()->DestroyFixture(f);
    fixtures_.clear();
}

// Drops the pointer without destroying the fixture, so that DestroyFixtures will not touch it
// later.
void Collider2D::ForgetFixture(b2Fixture* fixture) { std::erase(fixtures_, fixture); }

void Collider2D::Rebuild() {
    // With nothing attached, the changed setting waits in def_ until the next AttachTo reads it.
    if (fixtures_.empty()) return;
    // Fetched first because AttachTo destroys the fixtures that lead to the body.
    b2Body& body = *fixtures_.front()->GetBody();
    Rigidbody2D* rigidbody = rigidbody_.Get();
    // Without a rigidbody, the static body was placed at the collider's own transform, so that is
    // the frame to measure from.
    AttachTo(body, rigidbody ? rigidbody->transform() : transform());
    if (rigidbody) rigidbody->ApplyMass();
}

}  // namespace engine
