// Base of every joint: the two bodies, their anchors, and a Box2D joint rebuilt on demand.
#pragma once

#include "engine/core/Component.h"

class b2Body;
class b2Joint;
class b2World;

namespace engine {

class PhysicsWorld;
class Rigidbody2D;

/// Values shared by every joint definition.
struct Joint2DDef {
    /// Body B; without one the joint stays out of the world.
    Rigidbody2D* connectedBody = nullptr;
    /// On this object's body, in its local space, units.
    Vector2 anchor;
    /// On the connected body, in its local space, units.
    Vector2 connectedAnchor;
    /// Lets the two bodies collide with each other.
    bool enableCollision = false;
};

/// Lives on the object of body A (its Rigidbody2D). Box2D joints cannot be switched off or
/// moved, so disabling destroys the joint and enabling or re-anchoring creates it anew; it is
/// also recreated whenever both bodies are back in the world.
class Joint2D : public Component {
public:
    explicit Joint2D(const Joint2DDef& def);

    Rigidbody2D* connectedBody() const { return connectedBody_.Get(); }
    void SetConnectedBody(Rigidbody2D* body);
    Vector2 anchor() const { return def_.anchor; }
    void SetAnchor(Vector2 local);
    Vector2 connectedAnchor() const { return def_.connectedAnchor; }
    void SetConnectedAnchor(Vector2 local);
    bool enableCollision() const { return def_.enableCollision; }
    void SetEnableCollision(bool enable);
    /// True while the joint acts in the world.
    bool isConnected() const { return joint_ != nullptr; }

    void OnEnable() override;
    void OnDisable() override;

protected:
    /// Creates the Box2D joint between the two bodies from this joint's values.
    virtual b2Joint* CreateJoint(b2World& world, b2Body& own, b2Body& connected) = 0;
    /// Called after either body's mass changed; soft joints recompute their springs.
    virtual void OnMassChanged() {}
    /// Destroys and creates the joint again when it is live.
    void Recreate();
    /// B's angle minus A's when the joint was first made, radians; kept across recreation so
    /// that limits and welds keep their meaning.
    float ReferenceAngle(const b2Body& own, const b2Body& connected);
    /// Fills the fields every Box2D joint definition shares.
    template <typename B2Def>
    void FillCommon(B2Def& def, b2Body& own, b2Body& connected) const;

    b2Joint* joint_ = nullptr;

private:
    friend class PhysicsWorld;

    bool TouchesBody(const b2Body* body) const;
    void TryCreate();
    void DestroyJoint();

    Joint2DDef def_;
    Ref<Rigidbody2D> connectedBody_;
    PhysicsWorld* world_ = nullptr;
    float referenceAngle_ = 0.0f;
    bool referenceTaken_ = false;
};

template <typename B2Def>
void Joint2D::FillCommon(B2Def& def, b2Body& own, b2Body& connected) const {
    def.bodyA = &own;
    def.bodyB = &connected;
    def.localAnchorA = {def_.anchor.x, def_.anchor.y};
    def.localAnchorB = {def_.connectedAnchor.x, def_.connectedAnchor.y};
    def.collideConnected = def_.enableCollision;
}

}  // namespace engine
