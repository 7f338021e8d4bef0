// Box2D definitions for the wheel, hinge, spring and fixed joints, and their live changes.
#include "engine/physics/Joints2D.h"

#include <box2d/b2_body.h>
#include <box2d/b2_distance_joint.h>
#include <box2d/b2_revolute_joint.h>
#include <box2d/b2_weld_joint.h>
#include <box2d/b2_wheel_joint.h>
#include <box2d/b2_world.h>

#include <cmath>
#include <stdexcept>

#include "engine/physics/Box2DConvert.h"

namespace engine {
namespace {
using physics_detail::kDegreesToRadians;
using physics_detail::kRadiansToDegrees;

// Translates each joint kind's settings, in degrees and hertz, into Box2D definitions and live
// updates. Setters store the value and then change the live joint if there is one; without one,
// CreateJoint picks the stored value up later. Springs are kept as frequency and damping ratio,
// and Box2D's stiffness and damping are derived from them and the bodies' masses or inertias, so
// OnMassChanged repeats that derivation. The casts of joint_ rely on each class's CreateJoint
// making exactly that Box2D type.
void CheckRange(float min, float max, const char* what) {
    // Negated so that a NaN bound is rejected too; equal bounds pass.
    if (!(min <= max)) throw std::invalid_argument(std::string(what) + ": min must not exceed max");
}
}  // namespace

// --- Wheel ---------------------------------------------------------------------------------------

WheelJoint2D::WheelJoint2D(const WheelJoint2DDef& def)
    : Joint2D(def), useMotor_(def.useMotor), motor_(def.motor), suspension_(def.suspension) {}

void WheelJoint2D::SetUseMotor(bool use) {
    useMotor_ = use;
    if (joint_) static_cast<b2WheelJoint*>(joint_)->EnableMotor(use);
}

void WheelJoint2D::SetMotor(const JointMotor2D& motor) {
    motor_ = motor;
    if (!joint_) return;
    auto* wheel = static_cast<b2WheelJoint*>(joint_);
    // 180 degrees per second becomes about 3.14 radians per second, the unit Box2D takes.
    wheel->SetMotorSpeed(motor.motorSpeed * kDegreesToRadians);
    wheel->SetMaxMotorTorque(motor.maxMotorTorque);
}

void WheelJoint2D::SetSuspension(const JointSuspension2D& suspension) {
    // Compare before overwriting: once suspension_ is assigned, the old angle is gone and the
    // change would go unseen.
    const bool axisChanged = suspension.angle != suspension_.angle;
    suspension_ = suspension;
    if (axisChanged)
        Recreate();
    else
        OnMassChanged();
}

float WheelJoint2D::jointSpeed() const {
    return joint_ ? static_cast<b2WheelJoint*>(joint_)->GetJointAngularSpeed() * kRadiansToDegrees
                  : 0.0f;
}

float WheelJoint2D::springStiffness() const {
    return joint_ ? static_cast<b2WheelJoint*>(joint_)->GetStiffness() : 0.0f;
}

float WheelJoint2D::springDamping() const {
    return joint_ ? static_cast<b2WheelJoint*>(joint_)->GetDamping() : 0.0f;
}

b2Joint* WheelJoint2D::CreateJoint(b2World& world, b2Body& own, b2Body& connected) {
    b2WheelJointDef def;
    FillCommon(def, own, connected);
    const float axis = suspension_.angle * kDegreesToRadians;
    // Unit vector in body A's space: 90 degrees gives about (0, 1), and 0 gives (1, 0).
    def.localAxisA = {std::cos(axis), std::sin(axis)};
    def.enableMotor = useMotor_;
    def.motorSpeed = motor_.motorSpeed * kDegreesToRadians;
    def.maxMotorTorque = motor_.maxMotorTorque;
    // Works from the reduced mass of the two bodies: two 1 kg bodies give 0.5 kg, so 2 Hz at ratio
    // 0.7 yields about 79 N/m and 8.8 N·s/m.
    b2LinearStiffness(def.stiffness, def.damping, suspension_.frequency, suspension_.dampingRatio,
                      &own, &connected);
    // Box2D copies the definition, so the local def may go out of scope; the world owns the joint
    // until DestroyJoint.
    return world.CreateJoint(&def);
}

void WheelJoint2D::OnMassChanged() {
    if (!joint_) return;
    auto* wheel = static_cast<b2WheelJoint*>(joint_);
    float stiffness = 0.0f, damping = 0.0f;
    // Keeping the old stiffness after a mass change would alter the frequency: four times the
    // reduced mass would halve it.
    b2LinearStiffness(stiffness, damping, suspension_.frequency, suspension_.dampingRatio,
                      wheel->GetBodyA(), wheel->GetBodyB());
    wheel->SetStiffness(stiffness);
    wheel->SetDamping(damping);
}

// --- Hinge ---------------------------------------------------------------------------------------

HingeJoint2D::HingeJoint2D(const HingeJoint2DDef& def)
    : Joint2D(def), useLimits_(def.useLimits), limits_(def.limits) {
    CheckRange(limits_.min, limits_.max, "HingeJoint2D limits");
}

void HingeJoint2D::SetUseLimits(bool use) {
    useLimits_ = use;
    if (joint_) static_cast<b2RevoluteJoint*>(joint_)->EnableLimit(use);
}

void HingeJoint2D::SetLimits(const JointAngleLimits2D& limits) {
    // Checked before storing, so a throw leaves the old limits and the live joint unchanged.
    CheckRange(limits.min, limits.max, "HingeJoint2D limits");
    limits_ = limits;
    if (joint_)
        static_cast<b2RevoluteJoint*>(joint_)->SetLimits(limits.min * kDegreesToRadians,
                                                         limits.max * kDegreesToRadians);
}

float HingeJoint2D::jointAngle() const {
    // Box2D measures from the reference angle: with a 30 degree reference, A at 10 and B at 55
    // reads 15.
    return joint_ ? static_cast<b2RevoluteJoint*>(joint_)->GetJointAngle() * kRadiansToDegrees
                  : 0.0f;
}

b2Joint* HingeJoint2D::CreateJoint(b2World& world, b2Body& own, b2Body& connected) {
    b2RevoluteJointDef def;
    FillCommon(def, own, connected);
    // Reusing the first reference keeps the limits in place: measured afresh, a hinge rebuilt at
    // 20 degrees would read 0 there and its limits would shift by 20.
    def.referenceAngle = ReferenceAngle(own, connected);
    def.enableLimit = useLimits_;
    def.lowerAngle = limits_.min * kDegreesToRadians;
    def.upperAngle = limits_.max * kDegreesToRadians;
    return world.CreateJoint(&def);
}

// --- Spring --------------------------------------------------------------------------------------

SpringJoint2D::SpringJoint2D(const SpringJoint2DDef& def) : Joint2D(def), spring_(def.spring) {
    CheckRange(spring_.minDistance, spring_.maxDistance, "SpringJoint2D distances");
}

void SpringJoint2D::SetSpring(const SpringSettings2D& spring) {
    CheckRange(spring.minDistance, spring.maxDistance, "SpringJoint2D distances");
    spring_ = spring;
    if (!joint_) return;
    auto* distance = static_cast<b2DistanceJoint*>(joint_);
    distance->SetLength(spring.distance);
    distance->SetMinLength(spring.minDistance);
    distance->SetMaxLength(spring.maxDistance);
    // Frequency and damping ratio reach Box2D only as derived stiffness and damping, so a change
    // to them needs this recomputation.
    OnMassChanged();
}

b2Joint* SpringJoint2D::CreateJoint(b2World& world, b2Body& own, b2Body& connected) {
    b2DistanceJointDef def;
    FillCommon(def, own, connected);
    def.length = spring_.distance;
    def.minLength = spring_.minDistance;
    def.maxLength = spring_.maxDistance;
    b2LinearStiffness(def.stiffness, def.damping, spring_.frequency, spring_.dampingRatio, &own,
                      &connected);
    return world.CreateJoint(&def);
}

void SpringJoint2D::OnMassChanged() {
    if (!joint_) return;
    auto* distance = static_cast<b2DistanceJoint*>(joint_);
    float stiffness = 0.0f, damping = 0.0f;
    b2LinearStiffness(stiffness, damping, spring_.frequency, spring_.dampingRatio,
                      distance->GetBodyA(), distance->GetBodyB());
    distance->SetStiffness(stiffness);
    distance->SetDamping(damping);
}

// --- Fixed ---------------------------------------------------------------------------------------

FixedJoint2D::FixedJoint2D(const FixedJoint2DDef& def)
    : Joint2D(def), frequency_(def.frequency), dampingRatio_(def.dampingRatio) {}

void FixedJoint2D::SetSoftness(float frequency, float dampingRatio) {
    frequency_ = frequency;
    dampingRatio_ = dampingRatio;
    // The masses are unchanged, but this recomputes the spring from the new values, and does
    // nothing without a joint.
    OnMassChanged();
}

b2Joint* FixedJoint2D::CreateJoint(b2World& world, b2Body& own, b2Body& connected) {
    b2WeldJointDef def;
    FillCommon(def, own, connected);
    def.referenceAngle = ReferenceAngle(own, connected);
    // The angular version uses rotational inertia in place of mass; frequency 0 gives stiffness 0,
    // which a weld treats as rigid.
    b2AngularStiffness(def.stiffness, def.damping, frequency_, dampingRatio_, &own, &connected);
    return world.CreateJoint(&def);
}

void FixedJoint2D::OnMassChanged() {
    if (!joint_) return;
    auto* weld = static_cast<b2WeldJoint*>(joint_);
    float stiffness = 0.0f, damping = 0.0f;
    b2AngularStiffness(stiffness, damping, frequency_, dampingRatio_, weld->GetBodyA(),
                       weld->GetBodyB());
    weld->SetStiffness(stiffness);
    weld->SetDamping(damping);
}

}  // namespace engine
