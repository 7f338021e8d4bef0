// Rigidbody2D: the Box2D body's life, its settings, forces, and the pose exchange with the
// transform.
#include "engine/physics/Rigidbody2D.h"

#include <box2d/b2_body.h>

#include <cmath>
#include <stdexcept>

#include "engine/physics/Box2DConvert.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {
namespace {
using physics_detail::kDegreesToRadians;
using physics_detail::kRadiansToDegrees;
using physics_detail::ToB2;
using physics_detail::ToVector2;

// Dynamic leaves the switch and shares the final return with any value outside the enum.
b2BodyType ToB2(BodyType2D type) {
    switch (type) {
        case BodyType2D::Kinematic:
            return b2_kinematicBody;
        case BodyType2D::Static:
            return b2_staticBody;
        case BodyType2D::Dynamic:
            break;
    }
    return b2_dynamicBody;
}

// Tests for finiteness first, because NaN would slip through the comparison with 0.
void CheckMass(float kg) {
    if (!std::isfinite(kg) || kg <= 0.0f)
        throw std::invalid_argument("Rigidbody2D mass must be > 0 kg");
}
}  // namespace

// Checking here and in SetMass means ApplyMass can rely on a positive mass.
Rigidbody2D::Rigidbody2D(const Rigidbody2DDef& def) : def_(def) { CheckMass(def.mass); }

void Rigidbody2D::SetBodyType(BodyType2D type) {
    // def_ holds the setting even without a body; CreateBody reads it when the component is
    // enabled. The other setters work the same way.
    def_.bodyType = type;
    if (!body_) return;
    body_->SetType(ToB2(type));
    // Box2D recomputes the mass from the fixtures when the type changes, which would lose the
    // configured value.
    ApplyMass();
}

void Rigidbody2D::SetMass(float kg) {
    CheckMass(kg);
    def_.mass = kg;
    if (body_) ApplyMass();
}

void Rigidbody2D::SetLinearDamping(float perSecond) {
    def_.linearDamping = perSecond;
    if (body_) body_->SetLinearDamping(perSecond);
}

void Rigidbody2D::SetAngularDamping(float perSecond) {
    def_.angularDamping = perSecond;
    if (body_) body_->SetAngularDamping(perSecond);
}

void Rigidbody2D::SetGravityScale(float scale) {
    def_.gravityScale = scale;
    if (body_) body_->SetGravityScale(scale);
}

void Rigidbody2D::SetSimulated(bool simulated) {
    def_.simulated = simulated;
    if (body_) body_->SetEnabled(simulated);
}

Vector2 Rigidbody2D::velocity() const {
    return body_ ? ToVector2(body_->GetLinearVelocity()) : Vector2{};
}

// Velocities live only in the Box2D body: a call without one is dropped, and a body created again
// starts at rest.
void Rigidbody2D::SetVelocity(Vector2 unitsPerSecond) {
    if (body_) body_->SetLinearVelocity(ToB2(unitsPerSecond));
}

float Rigidbody2D::angularVelocity() const {
    return body_ ? body_->GetAngularVelocity() * kRadiansToDegrees : 0.0f;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    if (body_) body_->SetAngularVelocity(degreesPerSecond * kDegreesToRadians);
}

void Rigidbody2D::AddForce(Vector2 force) {
    // The flag wakes a sleeping body, which would otherwise ignore the force.
    if (body_) body_->ApplyForceToCenter(ToB2(force), true);
}

void Rigidbody2D::AddTorque(float torque) {
    if (body_) body_->ApplyTorque(torque, true);
}

// Without a body, the last pose that was read from one is reported.
Vector2 Rigidbody2D::position() const {
    return body_ ? ToVector2(body_->GetPosition()) : current_.position;
}

float Rigidbody2D::rotation() const {
    return body_ ? body_->GetAngle() * kRadiansToDegrees : current_.rotation;
}

// Gives the previous step's pose at t = 0 and the latest at t = 1. Box2D angles do not wrap at a
// full turn, so plain interpolation holds: 350 to 370 degrees passes 360 at t = 0.5.
Pose2D Rigidbody2D::InterpolatedPose(float t) const {
    return {Vector2::Lerp(previous_.position, current_.position, t),
            previous_.rotation + (current_.rotation - previous_.rotation) * t};
}

void Rigidbody2D::OnEnable() {
    world_ = &PhysicsWorld::Of(engine());
    CreateBody();
}

void Rigidbody2D::OnDisable() { DestroyBody(); }

void Rigidbody2D::CreateBody() {
    b2BodyDef def;
    def.type = ToB2(def_.bodyType);
    const Vector3 p = transform().position();
    def.position = {p.x, p.y};
    def.angle = transform().rotation() * kDegreesToRadians;
    def.linearDamping = def_.linearDamping;
    def.angularDamping = def_.angularDamping;
    def.gravityScale = def_.gravityScale;
    def.enabled = def_.simulated;
    // Lets code that holds only the b2Body find its component.
    def.userData.pointer = reinterpret_cast<std::uintptr_t>(this);
    body_ = &world_->CreateBody(def);
    // Equal poses keep interpolation from sweeping in from wherever an earlier body was.
    current_ = previous_ = ReadPose();
    RememberTransform();
    for (Collider2D* c : gameObject().GetComponentsInChildren<Collider2D>()) {
        // A collider belongs to the nearest body at or above it, so those below another
        // Rigidbody2D are left to that one.
        if (!c->isActiveAndEnabled() || c->gameObject().GetComponentInParent<Rigidbody2D>() != this)
            continue;
        c->Detach();  // from a static body of its own, when it woke before this body
        c->rigidbody_ = this;
        c->AttachTo(*body_, transform());
    }
    // Has to follow the attaching, since the centre and inertia come from the fixtures.
    ApplyMass();
    world_->Add(*this);
    // Joints that were waiting for this body can be created now.
    world_->ConnectPendingJoints();
}

void Rigidbody2D::DestroyBody() {
    if (!body_) return;
    world_->Remove(*this);
    b2Body* body = body_;
    // Cleared before the destruction, so that listener callbacks running inside it find the
    // component already without a body.
    body_ = nullptr;
    world_->DestroyBody(*body);  // takes its fixtures and joints along
}

void Rigidbody2D::ApplyMass() {
    // Starts again from the fixtures' own mass, so repeated calls do not scale the inertia twice.
    body_->ResetMassData();
    if (body_->GetType() == b2_dynamicBody) {
        // Fixtures weighing 2 kg with inertia 4, set to 6 kg, get inertia 4 * 6 / 2 = 12.
        b2MassData data;
        body_->GetMassData(&data);
        // Inertia about the origin scales with the mass when the centroid stays.
        data.I *= data.mass > 0.0f ? def_.mass / data.mass : 0.0f;
        data.mass = def_.mass;
        body_->SetMassData(&data);
    }
    world_->NotifyMassChanged(*body_);
}

Pose2D Rigidbody2D::ReadPose() const {
    return {ToVector2(body_->GetPosition()), body_->GetAngle() * kRadiansToDegrees};
}

// Marks the transform's present state as known to the body. Callers use it after both sides agree,
// or PullTransform would miss a move.
void Rigidbody2D::RememberTransform() {
    syncedPosition_ = transform().position();
    syncedRotation_ = transform().rotation();
    syncedStamp_ = transform().PoseStamp();
}

void Rigidbody2D::PullTransform() {
    if (transform().PoseStamp() == syncedStamp_) return;
    const Vector3 p = transform().position();
    const float r = transform().rotation();
    // A new stamp with the same pose is no move; resetting the body would needlessly cut
    // interpolation short.
    if (p == syncedPosition_ && r == syncedRotation_) return;
    body_->SetTransform({p.x, p.y}, r * kDegreesToRadians);
    // A sleeping body would otherwise hang at its new place without falling or reacting.
    body_->SetAwake(true);
    // A moved body jumps: both poses are set so that no frame shows it between the two places.
    current_ = previous_ = ReadPose();
    RememberTransform();
}

void Rigidbody2D::PushTransform() {
    // Shifts the poses before the early return below, so bodies that do not write their transform
    // still interpolate correctly.
    previous_ = current_;
    current_ = ReadPose();
    if (body_->GetType() == b2_staticBody || !body_->IsEnabled()) return;
    // Box2D knows no z, so the transform's own depth is carried over.
    const Vector3 p = transform().position();
    transform().SetPosition({current_.position.x, current_.position.y, p.z});
    transform().SetRotation(current_.rotation);
}

}  // namespace engine
