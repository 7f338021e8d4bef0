// The rope bar.
#include "driving/car/CarRopeSystem.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "core/LayerSorting.h"
#include "driving/car/CarSoundSystem.h"
#include "driving/car/HighestPoint.h"
#include "driving/run/ConsumableHandlerGameplay.h"
#include "driving/run/LevelHandlerFreight.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/time/Clock.h"

namespace {

using engine::Vector2;
using engine::Vector3;

// Per-bar data lives in four vectors that share one index. Start fills them on a freight level,
// and a delayed call then stores where each bar lies relative to the rope point; no use can begin
// before that. EnableRope takes the bars out of physics and starts the clock, and Update eases
// them to the stored poses, redraws the ropes and counts down. When the time is up, Update clears
// the flags and DisableRope gives the bars back to physics, with the springs left on a little
// longer.
constexpr const char* kReleaseSprings = "Release springs";
constexpr float kRopeWidth = 0.05f;
const engine::render::Color kRopeColor = engine::render::Color::FromBytes(150, 110, 60);
/// Snap particles per unit of rope.
constexpr float kSnapParticlesPerUnit = 15.0f;
/// A bar this close to its recorded pose is there: a share of the way each frame never
/// quite reaches it in floats.
constexpr float kReturnedDistance = 1e-4f;
constexpr float kReturnedDegrees = 0.01f;

Vector2 Flat(Vector3 p) { return {p.x, p.y}; }

engine::render::ParticleSettings SnapLook() {
    engine::render::ParticleSettings look;
    look.rate = 0.0f;
    look.lifetime = 0.5f;
    look.speed = 1.2f;
    look.spread = 360.0f;
    look.startSize = 0.08f;
    look.endSize = 0.0f;
    look.startColor = kRopeColor;
    look.endColor = kRopeColor.Faded(0.0f);
    return look;
}

}  // namespace

void carRopeSystem::Start() {
    // The cast gives null both for another kind of level and for no level at all; then no bars are
    // added and EnableRope keeps returning at its first check.
    if (dynamic_cast<LevelHandlerFreight*>(LevelHandler::Instance.Get())) SetUp();
}

void carRopeSystem::SetUp() {
    car = &gameObject();
    carRigidBody = GetComponent<engine::Rigidbody2D>();
    for (const auto& bar : dynamic_cast<LevelHandlerFreight&>(*LevelHandler::Instance).bars)
        if (bar) AddBar(*bar);
    Invoke("Record poses", kRecordDelay, [this] { RecordPoses(); });
}

void carRopeSystem::AddBar(engine::GameObject& bar) {
    Bars.push_back(&bar);
    relativePositionsBarsToCar.push_back({0.0f, std::numeric_limits<float>::max()});
    relativeRotationsBarsToCar.push_back(0.0f);
    BarCommponentsHolder parts;
    parts.rigidbody = bar.GetComponent<engine::Rigidbody2D>();
    parts.collider = bar.GetComponent<engine::Collider2D>();
    parts.spriteRenderer = bar.GetComponent<engine::render::SpriteRenderer>();

    engine::GameObject& snap = bar.engine().CreateObject("Rope snap", &bar.transform());
    parts.ropeBarPartice = &snap.AddComponent<engine::render::ParticleSystem>();
    parts.ropeBarPartice->settings() = SnapLook();
    parts.ropeBarPartice->SetEmitting(false);
    snap.SetActive(false);

    engine::SpringJoint2DDef spring;
    spring.connectedBody = parts.rigidbody.Get();
    // A local position is relative to the parent, so it fits as the car-side anchor while the rope
    // point is a direct child of the car.
    spring.anchor = Flat(carRopeBarPoint->transform().localPosition());
    spring.enableCollision = true;
    spring.spring = {.distance = 0.005f, .frequency = 0.7f, .dampingRatio = 1.0f};
    parts.springJoint = &gameObject().AddComponent<engine::SpringJoint2D>(spring);
    parts.springJoint->SetEnabled(false);

    parts.lineRenderer = &bar.AddComponent<engine::render::LineRenderer>();
    parts.lineRenderer->SetWidth(kRopeWidth);
    parts.lineRenderer->SetColor(kRopeColor);
    parts.lineRenderer->SetPoints({{}, {}});
    parts.lineRenderer->SetEnabled(false);
    if (parts.spriteRenderer)
        LayerSorting::AddRopeBarToCar(*parts.lineRenderer, *parts.ropeBarPartice,
                                      *parts.spriteRenderer);
    barCommponents.push_back(parts);
}

void carRopeSystem::RecordPoses() {
    const engine::Transform& point = carRopeBarPoint->transform();
    for (std::size_t i = 0; i < Bars.size(); ++i) {
        if (!Bars[i]) continue;
        const engine::Transform& bar = Bars[i]->transform();
        relativePositionsBarsToCar[i] = Flat(point.InverseTransformPoint(bar.position()));
        // Stored as a difference, the rotation follows the car: a bar at 95 degrees with the point
        // at 5 stores 90, and with the point at 20 its target is 110.
        relativeRotationsBarsToCar[i] = bar.rotation() - point.rotation();
        BarCommponentsHolder& parts = barCommponents[i];
        if (!parts.springJoint) continue;
        // The top is found in world space but stored in the bar's own space, so the rope stays
        // tied to the same spot however the bar turns later.
        const Vector2 top = GetHighestPoint(parts.collider.Get());
        parts.springJoint->SetConnectedAnchor(
            Flat(bar.InverseTransformPoint({top.x, top.y, 0.0f})));
        parts.springJoint->SetAnchor(Flat(point.localPosition()));
    }
    _posesRecorded = true;
    engine::Log::Info("Recorded all positions and rotations");
}

void carRopeSystem::EnableRope(float seconds) {
    if (!_posesRecorded) return;  // nowhere to pull the bars yet
    // A release less than kSpringHold ago still has its call pending; left in place, it would
    // switch the springs off during this use.
    CancelInvoke(kReleaseSprings);
    for (std::size_t i = 0; i < Bars.size(); ++i) {
        if (!Bars[i]) continue;
        Bars[i]->transform().SetParent(&car->transform());
        BarCommponentsHolder& parts = barCommponents[i];
        if (parts.springJoint) parts.springJoint->SetEnabled(true);
        if (parts.lineRenderer) parts.lineRenderer->SetEnabled(true);
        // With simulation off, physics does not compete with ReturnBar, which places the bar
        // through its transform.
        if (parts.rigidbody) parts.rigidbody->SetSimulated(false);
    }
    timeOfProgress = variableTime = seconds;
    isReturningBars = true;
    isActive = true;
    if (CarSoundSystem* sounds = GetComponent<CarSoundSystem>()) sounds->PlaySound("Use_Rope");
}

void carRopeSystem::Update() {
    const float deltaTime = engine::Time::deltaTime();
    if (isReturningBars) ReturnBars(deltaTime);
    if (!isActive) return;
    // The check comes before the subtraction, so the release falls one frame after the time runs
    // out, and a use of 0 seconds ends here without reaching the division. With 2 seconds in all,
    // 0.01 left and a 0.02 frame, listeners get -0.005 first.
    if (variableTime <= 0.0f) {
        // DisableRope does not clear these itself; with isReturningBars still set, the next frame
        // would pull the freed bars back.
        isActive = false;
        isReturningBars = false;
        DisableRope();
        return;
    }
    variableTime -= deltaTime;
    OnUpdateProgress(variableTime / timeOfProgress);
    DrawRopes();
}

void carRopeSystem::ReturnBars(float deltaTime) {
    // Stays true unless a bar is still on its way; null bars do not hold it up, and one late bar
    // does not keep the rest from moving.
    isAllBarsReturned = true;
    for (std::size_t i = 0; i < Bars.size(); ++i)
        if (Bars[i] && !ReturnBar(i, deltaTime)) isAllBarsReturned = false;
    if (isAllBarsReturned) isReturningBars = false;
}

bool carRopeSystem::ReturnBar(std::size_t i, float deltaTime) {
    const engine::Transform& point = carRopeBarPoint->transform();
    const Vector2 rel = relativePositionsBarsToCar[i];
    const Vector3 target = point.TransformPoint({rel.x, rel.y, 0.0f});
    const float targetRotation = point.rotation() + relativeRotationsBarsToCar[i];
    engine::Transform& bar = Bars[i]->transform();
    BarCommponentsHolder& parts = barCommponents[i];
    if (!parts.isBarReturned) {
        const Vector3 at = bar.position();
        // Each frame covers a share of the remaining gap: at speed 7 and a 0.02 s frame it is
        // 0.14, leaving 0.86 of the gap. The cap of 1 makes a long frame land on the target
        // instead of beyond it.
        const float move = std::min(1.0f, returnMoveSpeed * deltaTime);
        const float turn = std::min(1.0f, returnRotateSpeed * deltaTime);
        const Vector3 moved = at + (target - at) * move;
        // The remainder picks the shorter way round: from 10 to 350 degrees the difference of 340
        // becomes -20, so the bar turns back 20 rather than forward 340.
        const float turned =
            bar.rotation() + std::remainder(targetRotation - bar.rotation(), 360.0f) * turn;
        bar.SetPosition(moved);
        bar.SetRotation(turned);
        const Vector2 gap = Flat(target - moved);
        // Once set, this stays until DisableRope, so an arrived bar is put exactly on the moving
        // target while others are still on their way.
        parts.isBarReturned =
            gap.magnitude() <= kReturnedDistance &&
            std::abs(std::remainder(targetRotation - turned, 360.0f)) <= kReturnedDegrees;
        if (!parts.isBarReturned) return false;
    }
    bar.SetPosition(target);
    bar.SetRotation(targetRotation);
    return true;
}

void carRopeSystem::DrawRopes() {
    const Vector2 from = RopePoint();
    for (std::size_t i = 0; i < Bars.size(); ++i) {
        BarCommponentsHolder& parts = barCommponents[i];
        if (!Bars[i] || !parts.lineRenderer) continue;
        const engine::Transform& bar = Bars[i]->transform();
        const Vector2 to = TiePoint(i);
        // The renderer sits on the bar, so the world points are turned into the bar's space.
        parts.lineRenderer->SetPoints({Flat(bar.InverseTransformPoint({from.x, from.y, 0.0f})),
                                       Flat(bar.InverseTransformPoint({to.x, to.y, 0.0f}))});
    }
}

void carRopeSystem::DisableRope() {
    const Vector2 velocity = carRigidBody ? carRigidBody->velocity() : Vector2{};
    const float spin = carRigidBody ? carRigidBody->angularVelocity() : 0.0f;
    for (std::size_t i = 0; i < Bars.size(); ++i) {
        if (!Bars[i]) continue;
        Bars[i]->transform().SetParent(nullptr);
        Snap(i);
        BarCommponentsHolder& parts = barCommponents[i];
        if (parts.lineRenderer) parts.lineRenderer->SetEnabled(false);
        if (parts.rigidbody) {
            // The motion is set before simulation resumes, so the bar's first physics step
            // continues the car's movement instead of starting from rest.
            parts.rigidbody->SetVelocity(velocity);
            parts.rigidbody->SetAngularVelocity(spin);
            parts.rigidbody->SetSimulated(true);
        }
        // Without this the next use would jump the bar to its pose instead of easing it there.
        parts.isBarReturned = false;
    }
    Invoke(kReleaseSprings, kSpringHold, [this] {
        for (BarCommponentsHolder& parts : barCommponents)
            if (parts.springJoint) parts.springJoint->SetEnabled(false);
    });
    if (ConsumableHandlerGameplay* consumables = ConsumableHandlerGameplay::Instance.Get())
        consumables->ResetItem(consumables->ropeBarInfo, consumables->_ropeBarUIItem.Get());
}

void carRopeSystem::Snap(std::size_t i) {
    engine::render::ParticleSystem* particles = barCommponents[i].ropeBarPartice.Get();
    if (!particles) return;
    const Vector2 p = RopePoint();
    const Vector2 d = TiePoint(i) - p;
    const float length = d.magnitude();
    engine::Transform& snap = particles->transform();
    particles->gameObject().SetActive(true);
    // The burst is spread along the whole rope, one particle at a time.
    const int count = static_cast<int>(length * kSnapParticlesPerUnit);
    // Each particle goes to the middle of its equal piece: a rope 2 units long gives 30, the first
    // at 1/60 of the way. A rope shorter than 1/15 gives 0, and the division is not reached.
    for (int k = 0; k < count; ++k) {
        const Vector2 at = p + d * ((static_cast<float>(k) + 0.5f) / static_cast<float>(count));
        snap.SetPosition({at.x, at.y, 0.0f});
        particles->Burst(1);
    }
    const Vector2 middle = p + d * 0.5f;
    snap.SetPosition({middle.x, middle.y, 0.0f});
    snap.SetRotation(std::atan2(d.y, d.x) * 180.0f / std::numbers::pi_v<float>);
}

Vector2 carRopeSystem::RopePoint() const { return Flat(carRopeBarPoint->transform().position()); }

// Callers must have checked Bars[i] for null; without a spring the bar's origin serves as the tie
// point.
Vector2 carRopeSystem::TiePoint(std::size_t i) const {
    const Vector2 anchor = barCommponents[i].springJoint
                               ? barCommponents[i].springJoint->connectedAnchor()
                               : Vector2{};
    return Flat(Bars[i]->transform().TransformPoint({anchor.x, anchor.y, 0.0f}));
}
