// Joint2D: when the Box2D joint exists, and rebuilding it after a change.
#include "engine/physics/Joint2D.h"

#include <box2d/b2_body.h>
#include <box2d/b2_joint.h>
#include <box2d/b2_world.h>

#include <stdexcept>

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

// Keeps a Box2D joint in step with this component. Setters store their value and call Recreate,
// which destroys the joint and, when the component is active, tries to build it again through the
// subclass's CreateJoint. TryCreate gives up quietly until both bodies exist, so it can be called
// repeatedly.
Joint2D::Joint2D(const Joint2DDef& def) : def_(def), connectedBody_(def.connectedBody) {}

void Joint2D::SetConnectedBody(Rigidbody2D* body) {
    connectedBody_ = body;
    Recreate();
}

void Joint2D::SetAnchor(Vector2 local) {
    def_.anchor = local;
    Recreate();
}

void Joint2D::SetConnectedAnchor(Vector2 local) {
    def_.connectedAnchor = local;
    Recreate();
}

void Joint2D::SetEnableCollision(bool enable) {
    def_.enableCollision = enable;
    Recreate();
}

void Joint2D::OnEnable() {
    if (!GetComponent<Rigidbody2D>())
        throw std::logic_error(TypeName() + " on '" + gameObject().name() +
                               "' needs a Rigidbody2D");
    world_ = &PhysicsWorld::Of(engine());
    world_->Add(*this);
    TryCreate();
}

void Joint2D::OnDisable() {
    DestroyJoint();
    if (world_) world_->Remove(*this);
}

void Joint2D::Recreate() {
    DestroyJoint();
    if (isActiveAndEnabled()) TryCreate();
}

float Joint2D::ReferenceAngle(const b2Body& own, const b2Body& connected) {
    // Only the first creation measures: bodies at 10 and 40 degrees give a 30 degree reference,
    // held in radians, and later rebuilds reuse it whatever the angles are then.
    if (!referenceTaken_) {
        referenceAngle_ = connected.GetAngle() - own.GetAngle();
        referenceTaken_ = true;
    }
    return referenceAngle_;
}

bool Joint2D::TouchesBody(const b2Body* body) const {
    return joint_ && (joint_->GetBodyA() == body || joint_->GetBodyB() == body);
}

void Joint2D::TryCreate() {
    if (joint_ || !world_) return;
    Rigidbody2D* own = GetComponent<Rigidbody2D>();
    Rigidbody2D* connected = connectedBody_.Get();
    // Box2D requires two distinct bodies, so a joint from a body to itself is not made.
    if (!own || !own->body_ || !connected || !connected->body_ || own == connected) return;
    joint_ = CreateJoint(*own->body_->GetWorld(), *own->body_, *connected->body_);
    // Lets code holding only the b2Joint find this component.
    joint_->GetUserData().pointer = reinterpret_cast<std::uintptr_t>(this);
}

void Joint2D::DestroyJoint() {
    if (!joint_) return;
    b2Joint* joint = joint_;
    joint_ = nullptr;
    joint->GetBodyA()->GetWorld()->DestroyJoint(joint);
}

}  // namespace engine
