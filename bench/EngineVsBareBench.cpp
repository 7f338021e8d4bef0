// The engine's whole frame loop against Box2D stepped alone, on the same scene. Both sides
// build the level the way the game does; the engine side then drives it through the game's
// frames, the bare side takes that scene's own Box2D world (same bodies, joints, frictions and
// contact filter) and steps it directly, turning the car's motors as the pedal would. The bare
// car must stay on the road and end near the engine's car, or the comparison is void.
// Under callgrind each side's drive is dumped on its own ("engine LEVEL", "bare LEVEL"), so that
// scripts/bench compares their instructions, which a loaded machine does not disturb.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>
#include <valgrind/callgrind.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <numbers>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/HeadlessGame.h"
#include "driving/car/Car.h"
#include "driving/level/LevelFile.h"
#include "driving/level/LevelScenes.h"
#include "engine/core/Component.h"
#include "engine/time/Clock.h"
#include "engine/physics/Joint2D.h"
#include "engine/physics/Joints2D.h"
#include "engine/physics/PhysicsWorld.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr float kDegreesToRadians = std::numbers::pi_v<float> / 180.0f;
/// The bare car may end this far from the engine's car, units (the pedal scripts differ in
/// the air and on slopes), plus a share of the distance driven.
constexpr float kNearEnough = 10.0f;
constexpr float kNearShare = 0.15f;

/// Counts the fixed steps the engine takes, so that the bare side takes as many.
class StepCounter : public engine::Component {
public:
    int steps = 0;
    void FixedUpdate() override { ++steps; }
};

struct Drive {
    double wallSeconds = 0.0;
    int steps = 0;
    b2Vec2 start{};
    b2Vec2 end{};
    int bodies = 0;
    int joints = 0;
    /// Height of the level's lowest road point.
    float lowestRoad = 0.0f;
};

/// The Box2D joints of the car's driven wheels, and of all its wheels.
struct CarJoints {
    std::vector<b2WheelJoint*> driven;
    std::vector<b2WheelJoint*> all;
    b2Body* body = nullptr;
};

CarJoints JointsOf(Car& car, b2World& world) {
    const auto is = [](const engine::Ref<engine::WheelJoint2D>& ref, const engine::Joint2D* joint) {
        return static_cast<const engine::Joint2D*>(ref.Get()) == joint;
    };
    CarJoints found;
    for (b2Joint* joint = world.GetJointList(); joint; joint = joint->GetNext()) {
        if (joint->GetType() != e_wheelJoint) continue;
        const auto* component =
            reinterpret_cast<const engine::Joint2D*>(joint->GetUserData().pointer);
        if (!is(car.wjRight, component) && !is(car.wjLeft, component)) continue;
        auto* wheel = static_cast<b2WheelJoint*>(joint);
        found.all.push_back(wheel);
        if (std::any_of(car.wheelJoints.begin(), car.wheelJoints.end(),
                        [&](const auto& ref) { return is(ref, component); }))
            found.driven.push_back(wheel);
        found.body = joint->GetBodyA();
    }
    if (!found.body || found.driven.empty())
        throw std::logic_error("the car's wheel joints are not in the world");
    return found;
}

/// The right pedal as bare Box2D: the car's own motor settings for a car without upgrades
/// (what a test drive drives), the speed ramped by its acceleration per step, and its push
/// onto the road while a wheel touches something.
class BarePedal {
public:
    BarePedal(Car& car, const CarJoints& joints) : car_(car), joints_(joints) {
        const bool bothDriven = joints.driven.size() > 1;
        torque_ = car.motorTorque * (bothDriven ? 0.7f : 1.0f);
        for (b2WheelJoint* joint : joints.all) joint->EnableMotor(false);
    }

    void Step(float stepSeconds) {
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
        for (b2WheelJoint* joint : joints_.all)
            for (const b2ContactEdge* edge = joint->GetBodyB()->GetContactList(); edge;
                 edge = edge->next)
                if (edge->contact->IsTouching() && edge->other->GetType() == b2_staticBody)
                    return true;
        return false;
    }

    void StickToRoad(float stepSeconds) {
        b2Body& body = *joints_.body;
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

b2World& WorldOf(bench::HeadlessGame& game) {
    return engine::PhysicsWorld::Of(game.engine()).box2d();
}

Drive EngineDrive(const std::string& level, double seconds) {
    bench::HeadlessGame game(bench::Drawing::Off, "engine-drive");
    game.Drive(level, {});
    b2World& world = WorldOf(game);
    const CarJoints joints = JointsOf(game.car(), world);
    auto& counter = game.engine().CreateObject("Step counter").AddComponent<StepCounter>();
    game.Hold({.right = true});
    Drive drive{.start = joints.body->GetPosition(),
                .bodies = world.GetBodyCount(),
                .joints = world.GetJointCount()};
    const std::string label = "engine " + level;
    CALLGRIND_ZERO_STATS;
    const auto start = Clock::now();
    game.engine().Advance(seconds);
    drive.wallSeconds = std::chrono::duration<double>(Clock::now() - start).count();
    CALLGRIND_DUMP_STATS_AT(label.c_str());
    drive.steps = counter.steps;
    drive.end = joints.body->GetPosition();
    return drive;
}

float LowestRoad(engine::Engine& engine, const std::string& level) {
    float lowest = INFINITY;
    for (const TrackDef& track : LevelScenes::Find(engine, level)->tracks)
        for (const engine::Vector2& p : track.chain) lowest = std::min(lowest, p.y);
    return lowest;
}

Drive BareDrive(const std::string& level, int steps) {
    bench::HeadlessGame game(bench::Drawing::Off, "bare-drive");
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
    const auto start = Clock::now();
    for (int i = 0; i < steps; ++i) {
        pedal.Step(step);
        world.Step(step, engine::PhysicsWorld::kVelocityIterations,
                   engine::PhysicsWorld::kPositionIterations);
    }
    drive.wallSeconds = std::chrono::duration<double>(Clock::now() - start).count();
    CALLGRIND_DUMP_STATS_AT(label.c_str());
    drive.end = joints.body->GetPosition();
    drive.lowestRoad = LowestRoad(game.engine(), level);
    world.SetContactListener(listener);
    return drive;
}

/// Why the two drives are not the same work, or empty.
std::string Mismatch(const Drive& engineSide, const Drive& bare) {
    if (engineSide.bodies != bare.bodies || engineSide.joints != bare.joints)
        return "the two worlds differ in bodies or joints";
    if (bare.end.y < bare.lowestRoad - 1.0f) return "the bare car fell through the road";
    const float driven = (engineSide.end - engineSide.start).Length();
    if ((bare.end - engineSide.end).Length() > kNearEnough + kNearShare * driven)
        return "the bare car ended far from the engine's car";
    return {};
}

void EngineOverBare(benchmark::State& state, const std::string& level, double seconds) {
    double engineSeconds = 0.0;
    double bareSeconds = 0.0;
    int steps = 0;
    for (auto _ : state) {
        const Drive engineSide = EngineDrive(level, seconds);
        const Drive bare = BareDrive(level, engineSide.steps);
        if (const std::string why = Mismatch(engineSide, bare); !why.empty()) {
            state.SkipWithError(why.c_str());
            return;
        }
        engineSeconds += engineSide.wallSeconds;
        bareSeconds += bare.wallSeconds;
        steps += engineSide.steps;
        state.counters["bodies"] = engineSide.bodies;
        state.counters["joints"] = engineSide.joints;
        state.counters["engine_end_x"] = engineSide.end.x;
        state.counters["bare_end_x"] = bare.end.x;
    }
    state.counters["engine_us_per_step"] = engineSeconds / steps * 1e6;
    state.counters["bare_us_per_step"] = bareSeconds / steps * 1e6;
    state.counters["engine_over_bare"] = engineSeconds / bareSeconds;
}

// Instructions are the same every run: one is enough under callgrind.
int Iterations() { return RUNNING_ON_VALGRIND ? 1 : 5; }

// Drives stop short of the finish, where the game would brake the engine's car.
BENCHMARK_CAPTURE(EngineOverBare, TestTrack, std::string("Test track"), 12.0)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(Iterations());
BENCHMARK_CAPTURE(EngineOverBare, M1TWithRiders, std::string("M 1 T"), 25.0)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(Iterations());

}  // namespace
