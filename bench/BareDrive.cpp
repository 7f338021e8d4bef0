// Box2D stepped alone on a level's own world.
#include "bench/BareDrive.h"

#include <valgrind/callgrind.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>

#include "driving/car/Car.h"
#include "driving/level/LevelFile.h"
#include "driving/level/LevelScenes.h"
#include "engine/physics/Joint2D.h"
#include "engine/physics/Joints2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/time/Clock.h"

namespace bench {
namespace {

// Measures what Box2D costs by itself on a level loaded through the game. BareDrive starts the
// drive, finds the car's wheel joints in the physics world and then steps that world directly,
// with BarePedal setting the motors before each step. The joint pointers belong to the world, so
// they are good only while the game lives. Loading and lookup come before the counters are zeroed,
// which keeps them out of the figures.
constexpr float kDegreesToRadians = std::numbers::pi_v<float> / 180.0f;

/// The right pedal as bare Box2D: the car's own motor settings for a car without upgrades
/// (what a test drive drives), the speed ramped by its acceleration per step, and its push
/// onto the road while a wheel touches something.
class BarePedal {
public:
    BarePedal(Car& car, const CarJoints& joints) : car_(car), joints_(joints) {
        const bool bothDriven = joints.driven.size() > 1;
        // Two driven wheels get 0.7 of the torque each, which is 1.4 times the single-wheel figure
        // in total.
        torque_ = car.motorTorque * (bothDriven ? 0.7f : 1.0f);
        // All motors go off first; Step turns on the driven ones only, so an undriven wheel rolls
        // without a motor.
        for (b2WheelJoint* joint : joints.all) joint->EnableMotor(false);
    }

    void Step(float stepSeconds) {
        // The ramp counts calls, not seconds: with an acceleration of 0.25, full speed is reached
        // on the fourth step and held there.
        factor_ = std::min(1.0f, factor_ + car_.Acceleration());
        for (b2WheelJoint* joint : joints_.driven) {
            joint->EnableMotor(true);
            joint->SetMotorSpeed(-car_.basicMaxSpeed * factor_ * kDegreesToRadians);
            joint->SetMaxMotorTorque(torque_);
        }
        if (OnGround()) StickToRoad(stepSeconds);
    }

private:
    bool OnGround() const {
        // Body B is the wheel. Box2D lists a contact as soon as bounding boxes overlap, so
        // IsTouching is needed, and the static test keeps movable objects from counting as road.
        for (b2WheelJoint* joint : joints_.all)
            for (const b2ContactEdge* edge = joint->GetBodyB()->GetContactList(); edge;
                 edge = edge->next)
                if (edge->contact->IsTouching() && edge->other->GetType() == b2_staticBody)
                    return true;
        return false;
    }

    void StickToRoad(float stepSeconds) {
        b2Body& body = *joints_.body;
        // Down is the car's own, a quarter turn clockwise from its angle. At angle 0 the velocity
        // changes by (0, -push); on a slope the push tilts with the body.
        const float down = body.GetAngle() - std::numbers::pi_v<float> / 2.0f;
        const float push = car_.basicStickToRoad * stepSeconds / body.GetMass();
        body.SetLinearVelocity(body.GetLinearVelocity() +
                               b2Vec2(push * std::cos(down), push * std::sin(down)));
    }

    Car& car_;
    const CarJoints& joints_;
    float torque_ = 0.0f;
    float factor_ = 0.0f;
};

float LowestRoad(engine::Engine& engine, const std::string& level) {
    float lowest = INFINITY;
    for (const TrackDef& track : LevelScenes::Find(engine, level)->tracks)
        for (const engine::Vector2& p : track.chain) lowest = std::min(lowest, p.y);
    return lowest;
}

}  // namespace

CarJoints JointsOf(Car& car, b2World& world) {
    const auto is = [](const engine::Ref<engine::WheelJoint2D>& ref, const engine::Joint2D* joint) {
        return static_cast<const engine::Joint2D*>(ref.Get()) == joint;
    };
    CarJoints found;
    for (b2Joint* joint = world.GetJointList(); joint; joint = joint->GetNext()) {
        if (joint->GetType() != e_wheelJoint) continue;
        const auto* component =
            reinterpret_cast<const engine::Joint2D*>(joint->GetUserData().pointer);
        // Wheel joints that the car does not refer to are passed over, even though they share the
        // world.
        if (!is(car.wjRight, component) && !is(car.wjLeft, component)) continue;
        auto* wheel = static_cast<b2WheelJoint*>(joint);
        found.all.push_back(wheel);
        if (std::any_of(car.wheelJoints.begin(), car.wheelJoints.end(),
                        [&](const auto& ref) { return is(ref, component); }))
            found.driven.push_back(wheel);
        found.body = joint->GetBodyA();
    }
    // The pedal and BareDrive use the body without a check, so a failed search has to end here.
    if (!found.body || found.driven.empty())
        throw std::logic_error("the car's wheel joints are not in the world");
    return found;
}

b2World& WorldOf(HeadlessGame& game) {
    return engine::PhysicsWorld::Of(game.engine()).box2d();
}

Drive BareDrive(const std::string& level, int steps) {
    HeadlessGame game(Drawing::Off, "bare-drive");
    game.Drive(level, {});
    b2World& world = WorldOf(game);
    const CarJoints joints = JointsOf(game.car(), world);
    BarePedal pedal(game.car(), joints);
    // Box2D alone reports no contacts to anyone; the engine's listener goes back afterwards.
    b2ContactListener* listener = world.GetContactManager().m_contactListener;
    world.SetContactListener(nullptr);
    Drive drive{.steps = steps,
                .start = joints.body->GetPosition(),
                .bodies = world.GetBodyCount(),
                .joints = world.GetJointCount()};
    const float step = engine::Time::fixedDeltaTime();
    const std::string label = "bare " + level;
    CALLGRIND_ZERO_STATS;
    const Stopwatch watch;
    for (int i = 0; i < steps; ++i) {
        // The pedal goes first so that its motor speed and push already act in the step that
        // follows.
        pedal.Step(step);
        world.Step(step, engine::PhysicsWorld::kVelocityIterations,
                   engine::PhysicsWorld::kPositionIterations);
    }
    // Both clocks are read before the dump, whose writing would otherwise count as stepping time.
    drive.wallSeconds = watch.wallSeconds();
    drive.cpuSeconds = watch.cpuSeconds();
    CALLGRIND_DUMP_STATS_AT(label.c_str());
    drive.end = joints.body->GetPosition();
    drive.lowestRoad = LowestRoad(game.engine(), level);
    world.SetContactListener(listener);
    return drive;
}

}  // namespace bench
