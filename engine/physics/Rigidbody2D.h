// A simulated body: type, mass, damping, velocities, and the last two poses for drawing.
#pragma once

#include <cstdint>

#include "engine/core/Component.h"

class b2Body;

namespace engine {

class PhysicsWorld;

enum class BodyType2D { Dynamic, Kinematic, Static };

/// A world pose; rotation in degrees, accumulated (never wrapped).
struct Pose2D {
    Vector2 position;
    float rotation = 0.0f;
};

struct Rigidbody2DDef {
    BodyType2D bodyType = BodyType2D::Dynamic;
    /// kg, > 0; rotational inertia follows the colliders' shape, scaled to this mass.
    float mass = 1.0f;
    /// Per second.
    float linearDamping = 0.0f;
    /// Per second.
    float angularDamping = 0.05f;
    float gravityScale = 1.0f;
    /// False keeps the body out of the simulation while its object stays active.
    bool simulated = true;
};

/// The body lives while its component is enabled on an active object. The object's transform
/// follows the body after every step; setting the transform teleports the body.
class Rigidbody2D final : public Component {
public:
    explicit Rigidbody2D(const Rigidbody2DDef& def = {});

    BodyType2D bodyType() const { return def_.bodyType; }
    void SetBodyType(BodyType2D type);
    float mass() const { return def_.mass; }
    /// Throws std::invalid_argument unless kg > 0.
    void SetMass(float kg);
    float linearDamping() const { return def_.linearDamping; }
    void SetLinearDamping(float perSecond);
    float angularDamping() const { return def_.angularDamping; }
    void SetAngularDamping(float perSecond);
    float gravityScale() const { return def_.gravityScale; }
    void SetGravityScale(float scale);
    bool simulated() const { return def_.simulated; }
    void SetSimulated(bool simulated);

    /// Units per second; zero while the body is not in the world.
    Vector2 velocity() const;
    void SetVelocity(Vector2 unitsPerSecond);
    /// Degrees per second, counter-clockwise positive.
    float angularVelocity() const;
    void SetAngularVelocity(float degreesPerSecond);
    /// Pushes the body at its centre of mass with `force` (kg·units/s²) over the next step, on
    /// top of gravity; Box2D clears it after the step. Wakes a sleeping body. Only dynamic bodies
    /// in the world take forces.
    void AddForce(Vector2 force);
    /// Turns the body with `torque` (kg·units²/s², counter-clockwise positive) over the next
    /// step, like AddForce.
    void AddTorque(float torque);
    /// World position of the body origin (the object's position), units.
    Vector2 position() const;
    /// Degrees, accumulated over turns.
    float rotation() const;

    /// Pose before the latest step.
    const Pose2D& previousPose() const { return previous_; }
    /// Pose after the latest step.
    const Pose2D& currentPose() const { return current_; }
    /// previous + (current - previous) * t; t = 0..1 across the step being drawn.
    Pose2D InterpolatedPose(float t) const;

    /// True while the body exists in the world.
    bool inWorld() const { return body_ != nullptr; }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    friend class Collider2D;
    friend class Joint2D;

    void CreateBody();
    void DestroyBody();
    /// Box2D mass from the fixtures, scaled to `mass`; soft joints follow.
    void ApplyMass();
    Pose2D ReadPose() const;
    /// Moves the body to the transform when someone moved the transform since the last step.
    void PullTransform();
    /// Writes the body's pose to the transform after a step.
    void PushTransform();
    void RememberTransform();

    Rigidbody2DDef def_;
    PhysicsWorld* world_ = nullptr;
    b2Body* body_ = nullptr;
    Pose2D previous_;
    Pose2D current_;
    Vector3 syncedPosition_;  // transform readings after the latest write
    float syncedRotation_ = 0.0f;
    std::uint64_t syncedStamp_ = 0;
};

}  // namespace engine
