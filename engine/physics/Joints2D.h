// The joint kinds: wheel (motor and suspension), hinge, spring and fixed.
#pragma once

#include <limits>

#include "engine/physics/Joint2D.h"

namespace engine {

struct JointMotor2D {
    /// Target speed of body B relative to body A, degrees per second, counter-clockwise
    /// positive: with A the car and B a wheel, a negative speed drives toward +x.
    float motorSpeed = 0.0f;
    /// N·m.
    float maxMotorTorque = 10000.0f;
};

struct JointSuspension2D {
    /// Spring frequency, Hz; 0 makes the suspension rigid.
    float frequency = 2.0f;
    /// 0 = undamped, 1 = critically damped.
    float dampingRatio = 0.7f;
    /// Direction of travel in body A's space, degrees; 90 = along A's up.
    float angle = 90.0f;
};

struct WheelJoint2DDef : Joint2DDef {
    bool useMotor = false;
    JointMotor2D motor;
    JointSuspension2D suspension;
};

class WheelJoint2D final : public Joint2D {
public:
    explicit WheelJoint2D(const WheelJoint2DDef& def = {});

    bool useMotor() const { return useMotor_; }
    void SetUseMotor(bool use);
    const JointMotor2D& motor() const { return motor_; }
    void SetMotor(const JointMotor2D& motor);
    const JointSuspension2D& suspension() const { return suspension_; }
    /// A new angle recreates the joint (Box2D fixes the axis at creation).
    void SetSuspension(const JointSuspension2D& suspension);

    /// Wheel spin relative to the body, degrees per second; 0 when not connected.
    float jointSpeed() const;
    /// Box2D spring values now in use, N/m and N·s/m; 0 when not connected.
    float springStiffness() const;
    float springDamping() const;

protected:
    b2Joint* CreateJoint(b2World& world, b2Body& own, b2Body& connected) override;
    void OnMassChanged() override;

private:
    bool useMotor_;
    JointMotor2D motor_;
    JointSuspension2D suspension_;
};

struct JointAngleLimits2D {
    /// Degrees, relative to the bodies' angle when the joint was first made.
    float min = 0.0f;
    float max = 0.0f;
};

struct HingeJoint2DDef : Joint2DDef {
    bool useLimits = false;
    JointAngleLimits2D limits;
};

class HingeJoint2D final : public Joint2D {
public:
    explicit HingeJoint2D(const HingeJoint2DDef& def = {});

    bool useLimits() const { return useLimits_; }
    void SetUseLimits(bool use);
    const JointAngleLimits2D& limits() const { return limits_; }
    /// Throws std::invalid_argument when min > max.
    void SetLimits(const JointAngleLimits2D& limits);
    /// Angle of B relative to A, degrees, from the reference angle.
    float jointAngle() const;

protected:
    b2Joint* CreateJoint(b2World& world, b2Body& own, b2Body& connected) override;

private:
    bool useLimits_;
    JointAngleLimits2D limits_;
};

struct SpringSettings2D {
    /// Rest length, units (Box2D keeps at least 0.005).
    float distance = 1.0f;
    /// Length range the spring may never leave, units.
    float minDistance = 0.0f;
    float maxDistance = std::numeric_limits<float>::max();
    /// Hz; 0 makes a rigid rod.
    float frequency = 1.0f;
    float dampingRatio = 0.0f;
};

struct SpringJoint2DDef : Joint2DDef {
    SpringSettings2D spring;
};

class SpringJoint2D final : public Joint2D {
public:
    explicit SpringJoint2D(const SpringJoint2DDef& def = {});

    const SpringSettings2D& spring() const { return spring_; }
    /// Updates the live joint at once. Throws std::invalid_argument when min > max.
    void SetSpring(const SpringSettings2D& spring);

protected:
    b2Joint* CreateJoint(b2World& world, b2Body& own, b2Body& connected) override;
    void OnMassChanged() override;

private:
    SpringSettings2D spring_;
};

struct FixedJoint2DDef : Joint2DDef {
    /// Angular softness, Hz; 0 is fully rigid.
    float frequency = 0.0f;
    float dampingRatio = 0.0f;
};

class FixedJoint2D final : public Joint2D {
public:
    explicit FixedJoint2D(const FixedJoint2DDef& def = {});

    /// Angular softness, Hz; 0 is fully rigid.
    float frequency() const { return frequency_; }
    float dampingRatio() const { return dampingRatio_; }
    /// Takes effect at once on a connected joint.
    void SetSoftness(float frequency, float dampingRatio);

protected:
    b2Joint* CreateJoint(b2World& world, b2Body& own, b2Body& connected) override;
    void OnMassChanged() override;

private:
    float frequency_;
    float dampingRatio_;
};

}  // namespace engine
