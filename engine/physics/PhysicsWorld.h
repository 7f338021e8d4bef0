// The physics engine module: owns the Box2D world, steps it every fixed step and delivers the
// buffered contact and trigger events afterwards.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/EngineModule.h"
#include "engine/core/Vector.h"
#include "engine/physics/CollisionFilter.h"
#include "engine/physics/ContactTracker.h"

class b2Body;
class b2World;
struct b2BodyDef;

namespace engine {

class Collider2D;
class Engine;
class Joint2D;
class Rigidbody2D;

struct RaycastHit2D {
    /// World position of the hit, units.
    Vector2 point;
    /// Surface normal at the hit, unit length.
    Vector2 normal;
    /// Distance along the ray as a part of the ray's length, 0..1.
    float fraction = 0.0f;
    /// Distance from the origin, units.
    float distance = 0.0f;
    Collider2D* collider = nullptr;
};

class PhysicsWorld final : public EngineModule {
public:
    static constexpr int kVelocityIterations = 8;
    static constexpr int kPositionIterations = 3;

    PhysicsWorld();
    ~PhysicsWorld() override;

    /// The module of `engine`; throws std::logic_error when it was never added.
    static PhysicsWorld& Of(const Engine& engine);

    /// Pulls moved transforms, steps `stepSeconds` (nothing for 0 or less), pushes poses back
    /// to transforms (parents first) and delivers the step's events.
    void FixedStep(Engine& engine, float stepSeconds) override;

    /// Units per second squared; (0, -9.81) unless set.
    Vector2 gravity() const;
    void SetGravity(Vector2 gravity);

    /// The closest non-trigger hit on a layer in `layerMask`. Throws std::invalid_argument for
    /// a zero direction or a distance that is not finite and > 0.
    std::optional<RaycastHit2D> Raycast(Vector2 origin, Vector2 direction, float distance,
                                        int layerMask) const;

    CollisionFilter& filter() { return filter_; }
    /// The Box2D world itself: benchmarks step it alone to weigh the engine's share of a step.
    b2World& box2d() { return *world_; }
    /// Applies matrix and ignore-pair changes to existing contacts.
    void RefilterAll();
    void Refilter(Collider2D& collider);

private:
    friend class Rigidbody2D;
    friend class Collider2D;
    friend class Joint2D;

    b2Body& CreateBody(const b2BodyDef& def);
    void DestroyBody(b2Body& body);
    void Add(Rigidbody2D& body);
    void Remove(Rigidbody2D& body);
    void Add(Collider2D& staticCollider);
    void Remove(Collider2D& staticCollider);
    void Add(Joint2D& joint);
    void Remove(Joint2D& joint);
    /// Creates every enabled joint that is missing and now has both bodies.
    void ConnectPendingJoints();
    void NotifyMassChanged(const b2Body& body);

    void PullMovedTransforms();
    void RefilterChangedLayers();
    void PushPoses(const Engine& engine);
    void Deliver(const std::vector<ContactEvent>& events);

    class DestructionListener;
    std::unique_ptr<b2World> world_;
    std::unique_ptr<DestructionListener> destructionListener_;
    CollisionFilter filter_;
    ContactTracker tracker_;
    std::vector<Rigidbody2D*> bodies_;
    std::vector<Rigidbody2D*> pushOrder_;  // bodies_ parents first
    std::optional<std::uint64_t> pushOrderVersion_;  // the structure version it was sorted at
    std::vector<Collider2D*> staticColliders_;  // colliders with a static body of their own
    std::vector<Joint2D*> joints_;
};

}  // namespace engine
