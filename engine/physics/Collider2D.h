// Base of every collider: trigger flag, material, offset, and the fixtures it puts on its body.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/physics/PhysicsMaterial2D.h"

class b2Body;
class b2Fixture;
class b2Shape;
struct b2Transform;

namespace engine {

class PhysicsWorld;
class Rigidbody2D;

/// Values shared by every collider definition.
struct Collider2DDef {
    /// A trigger reports overlaps (OnTrigger*2D) and never pushes.
    bool isTrigger = false;
    PhysicsMaterial2D material;
    /// Shape offset in the object's local space, units.
    Vector2 offset;
};

/// A collider attaches to the nearest Rigidbody2D on its object or its ancestors, at its pose
/// relative to that body; without one it gets a static body of its own. Shapes are in world
/// units: object scale is not applied.
class Collider2D : public Component {
public:
    explicit Collider2D(const Collider2DDef& def = {});

    bool isTrigger() const { return def_.isTrigger; }
    void SetTrigger(bool isTrigger);
    const PhysicsMaterial2D& material() const { return def_.material; }
    /// Takes effect at once, touching contacts included.
    void SetMaterial(const PhysicsMaterial2D& material);
    Vector2 offset() const { return def_.offset; }
    void SetOffset(Vector2 offset);

    /// The body this collider is part of; null when it has a static body of its own.
    Rigidbody2D* attachedRigidbody() const;
    /// The layer index of this collider's object.
    int layer() const { return gameObject().layer(); }
    /// Unique for the life of the process; names the collider in ignore pairs.
    std::uint64_t id() const { return id_; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

protected:
    using ShapeSink = std::function<void(const b2Shape&)>;
    /// Emits the collider's Box2D shapes, placed by `toBody` (collider frame to body frame).
    virtual void EmitShapes(const b2Transform& toBody, const ShapeSink& emit) const = 0;
    /// Rebuilds the fixtures after a shape change.
    void Rebuild();

private:
    friend class PhysicsWorld;
    friend class Rigidbody2D;

    void AttachTo(b2Body& body, const Transform& bodyTransform);
    void DestroyFixtures();
    void Detach();
    void ForgetFixture(b2Fixture* fixture);

    Collider2DDef def_;
    std::uint64_t id_;
    PhysicsWorld* world_ = nullptr;
    Ref<Rigidbody2D> rigidbody_;
    b2Body* ownStaticBody_ = nullptr;
    static constexpr std::uint64_t kNeverPulled = UINT64_MAX;
    std::uint64_t pulledStamp_ = kNeverPulled;  // the pose stamp the static body last matched
    std::vector<b2Fixture*> fixtures_;
    int filteredLayer_ = 0;  // the layer the fixtures were last filtered with
};

}  // namespace engine
