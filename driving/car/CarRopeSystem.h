// The rope bar on a cargo car: ties the cargo bars back into the poses they had in the bed for a
// while, draws a rope to each, and releases them with the car's motion and a short spring.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Joints2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"

class CarSoundSystem;

/// The parts of one bar the rope uses.
struct BarCommponentsHolder {
    bool isBarReturned = false;
    engine::Ref<engine::Rigidbody2D> rigidbody;
    /// On the car; pulls the bar's highest point toward the rope point after a release.
    engine::Ref<engine::SpringJoint2D> springJoint;
    engine::Ref<engine::Collider2D> collider;
    engine::Ref<engine::render::LineRenderer> lineRenderer;
    engine::Ref<engine::render::SpriteRenderer> spriteRenderer;
    engine::Ref<engine::render::ParticleSystem> ropeBarPartice;
};

class carRopeSystem : public engine::Component {
public:
    /// Seconds after the set-up when the bars' poses in the bed are recorded.
    static constexpr double kRecordDelay = 2.0;
    /// Seconds the spring holds a released bar.
    static constexpr double kSpringHold = 1.0;

    bool isActive = false;
    /// Seconds of the current use.
    float timeOfProgress = 0.0f;
    /// Seconds left.
    float variableTime = 0.0f;
    std::vector<engine::Ref<engine::GameObject>> Bars;
    std::vector<BarCommponentsHolder> barCommponents;
    /// Each bar's recorded position in the rope point's space.
    std::vector<engine::Vector2> relativePositionsBarsToCar;
    /// Each bar's recorded rotation less the rope point's, degrees.
    std::vector<float> relativeRotationsBarsToCar;
    engine::Ref<engine::GameObject> car;
    /// The rope point on the car; the template makes it.
    engine::Ref<engine::GameObject> carRopeBarPoint;
    engine::Ref<engine::Rigidbody2D> carRigidBody;
    bool isReturningBars = false;
    bool isAllBarsReturned = false;
    /// Share of the way to the recorded position a bar makes per second.
    float returnMoveSpeed = 7.0f;
    /// Share of the way to the recorded rotation a bar makes per second.
    float returnRotateSpeed = 5.0f;
    /// The share of the rope time left (1 to 0 or just below), once a frame while the rope is on.
    engine::Event<float> OnUpdateProgress;

    bool IsRopeBarActive() const { return isActive; }
    /// The bars' poses are recorded, so a use has somewhere to pull them.
    bool ArePosesRecorded() const { return _posesRecorded; }

    void Start() override;
    void Update() override;

    /// Ties the bars for `seconds`; does nothing before the poses are recorded or while on.
    void EnableRope(float seconds);
    /// Releases the bars with the car's motion.
    void DisableRope();

private:
    void SetUp();
    void AddBar(engine::GameObject& bar);
    void RecordPoses();
    void ReturnBars(float deltaTime);
    /// Moves bar i toward its recorded pose; true when it is there.
    bool ReturnBar(std::size_t i, float deltaTime);
    void DrawRopes();
    void Snap(std::size_t i);
    engine::Vector2 RopePoint() const;
    /// Bar i's world point at its spring's anchor.
    engine::Vector2 TiePoint(std::size_t i) const;

    bool _posesRecorded = false;
};
