// A 120 s scripted drive of the taxi over rolling hills, headless: simulated seconds per wall
// second and wall time per physics step, beside the same bodies and joints in a bare Box2D
// world driven the same way, and the ratio of the two.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <memory>
#include <numbers>
#include <vector>

#include "core/DataManager.h"
#include "core/GameManager.h"
#include "driving/car/Car.h"
#include "driving/car/CarTemplates.h"
#include "driving/control/ScriptedPedals.h"
#include "driving/level/LevelScenes.h"
#include "driving/level/LevelsDataManagers.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PolygonDecomposition.h"

namespace {

constexpr double kDriveSeconds = 120.0;
constexpr float kStep = 0.02f;
// The float 0.02f is slightly below 0.02, so the quotient comes out just above 6000 and the cast,
// which truncates, gives exactly 6000 steps.
constexpr int kSteps = static_cast<int>(kDriveSeconds / kStep);
constexpr float kRadians = std::numbers::pi_v<float> / 180.0f;
const std::filesystem::path kData = JADDE_DATA_DIR;

/// Rolling hills long enough that the taxi never reaches the end in 120 s.
std::vector<engine::Vector2> Hills() {
    std::vector<engine::Vector2> chain;
    // Steps of 5 are exact in a float, so the loop yields 407 points and the last one is at x =
    // 2000. The heights stay within 4 units of zero and repeat about every 251 units. Both drives
    // take their ground from here, so a change alters both sides alike.
    for (float x = -30.0f; x <= 2000.0f; x += 5.0f)
        chain.push_back({x, 4.0f * std::sin(x / 40.0f)});
    return chain;
}

using Clock = std::chrono::steady_clock;

/// Wall seconds of the drive through the whole engine: scene, car components, frame loop.
double EngineDrive() {
    // Wiped on each call, so nothing an earlier run left in the folder can influence this one.
    const auto folder = std::filesystem::temp_directory_path() / "jadde-bench-drive";
    std::filesystem::remove_all(folder);
    engine::Engine e(engine::EngineOptions{folder});
    e.AddModule(std::make_unique<engine::PhysicsWorld>());
    CarTemplates::RegisterFolder(e, kData / "cars");
    LevelFile level;
    level.sceneName = "Bench hills";
    level.start = {0.0f, 5.0f};
    level.end = {1990.0f, 0.0f};
    level._coinForAirTimeUnit = {1};
    level.tracks.push_back({Hills(), "FarmGround", 1.0f, 0.0f, -20.0f, {}, {}});
    LevelScenes::Register(e, level);
    auto& root = e.CreateObject("GameManager");
    // The static instances are set by hand, and again on each call, because every drive builds a
    // new engine with components of its own.
    DataSaving::DataManager::Instance = &root.AddComponent<DataSaving::DataManager>();
    LevelsDataManagers::Instance = &root.AddComponent<LevelsDataManagers>();
    GameManager& game = root.AddComponent<GameManager>();
    auto run = std::make_shared<Level>();
    run->SceneName = level.sceneName;
    // The level and the car are chosen before LoadScene, and the run carries the same scene name
    // as the level registered above.
    game.selectedLevel = run;
    game.selectedCarTemplate = e.templates().Find("Taxi");
    e.LoadScene(level.sceneName);
    e.CreateObject("Pedals").AddComponent<ScriptedPedals>().holdRight = true;
    // The clock starts after the engine is built, the car files are read and LoadScene has
    // returned, so only the Advance call is timed.
    const auto start = Clock::now();
    e.Advance(kDriveSeconds);
    return std::chrono::duration<double>(Clock::now() - start).count();
}

b2Body* MakeBody(b2World& world, b2Vec2 at, float linearDamping, float angularDamping) {
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.position = at;
    def.linearDamping = linearDamping;
    def.angularDamping = angularDamping;
    return world.CreateBody(&def);
}

/// Scales the fixtures' mass (and inertia) to `kg`, as the engine does.
void SetMass(b2Body& body, float kg) {
    // The inertia scales with the mass while the centre of mass stays put: fixtures weighing 4
    // brought to 10 kg give a scale of 2.5. With no fixture mass the inertia is left as it is.
    // Call this after the last fixture, since Box2D recomputes the mass whenever a fixture with
    // density is added.
    b2MassData data;
    body.GetMassData(&data);
    const float scale = data.mass > 0.0f ? kg / data.mass : 1.0f;
    data.I *= scale;
    data.mass = kg;
    body.SetMassData(&data);
}

// Box2D polygons must be convex, so the outline is cut into convex pieces, each its own fixture.
// The density of 1 only sets how mass is distributed; SetMass fixes the total afterwards.
// CreateFixture clones the shape, so the local one may go out of scope.
void AddOutline(b2Body& body, const std::vector<engine::Vector2>& outline, b2Vec2 offset) {
    for (const auto& piece : engine::DecomposeConvex(outline)) {
        std::vector<b2Vec2> points;
        for (const auto& p : piece) points.push_back({p.x + offset.x, p.y + offset.y});
        b2PolygonShape shape;
        shape.Set(points.data(), static_cast<int>(points.size()));
        b2FixtureDef fixture;
        fixture.shape = &shape;
        fixture.density = 1.0f;
        fixture.friction = 0.4f;
        body.CreateFixture(&fixture);
    }
}

/// The same car as bare Box2D objects: body, sensor, wheels on motor joints, welded parts.
struct BareCar {
    b2Body* body = nullptr;
    b2WheelJoint* front = nullptr;
    b2WheelJoint* back = nullptr;
};

b2WheelJoint* AddWheel(b2World& world, b2Body& body, const WheelData& wheel, b2Vec2 at,
                       float frequency, float damping, const Car& tuning) {
    // The wheel position is relative to the car body's origin. The joint is anchored at this same
    // point, so the tire turns about its own centre.
    const b2Vec2 centre = at + b2Vec2(wheel.position.x, wheel.position.y);
    b2Body* tire = MakeBody(world, centre, 0.0f, wheel.angularDamping);
    b2CircleShape circle;
    circle.m_radius = wheel.radius;
    b2FixtureDef fixture;
    fixture.shape = &circle;
    fixture.density = 1.0f;
    fixture.friction = tuning.basicTireFraction;
    tire->CreateFixture(&fixture);
    SetMass(*tire, wheel.mass);
    b2WheelJointDef def;
    // The suspension axis is a unit vector made from an angle in degrees: 90 gives (0, 1),
    // straight up.
    def.Initialize(
        &body, tire, centre,
        {std::cos(wheel.suspensionAngle * kRadians), std::sin(wheel.suspensionAngle * kRadians)});
    // The motor speed keeps Box2D's default of 0, so the motor resists turning with up to
    // brakeMotorTorque. The loop in BareDrive replaces speed and torque on the front wheel only;
    // the back wheel keeps these values.
    def.enableMotor = true;
    def.maxMotorTorque = tuning.brakeMotorTorque;
    // Turns frequency and damping ratio into spring constants using the masses of both bodies (9
    // and 1 act as 0.9), so both must have their final mass by now.
    b2LinearStiffness(def.stiffness, def.damping, frequency, damping, &body, tire);
    return static_cast<b2WheelJoint*>(world.CreateJoint(&def));
}

BareCar BuildBareCar(b2World& world, const CarTemplateData& car, const Car& tuning, b2Vec2 at) {
    BareCar bare;
    bare.body = MakeBody(world, at, car.bodyLinearDamping, car.bodyAngularDamping);
    for (const auto& [name, outline] : car.bodyColliders) AddOutline(*bare.body, outline, {0, 0});
    b2PolygonShape sensor;
    // SetAsBox takes half extents, hence the division by two.
    sensor.SetAsBox(car.groundSensorSize.x / 2, car.groundSensorSize.y / 2,
                    {car.groundSensorOffset.x, car.groundSensorOffset.y}, 0.0f);
    b2FixtureDef sensorFixture;
    sensorFixture.shape = &sensor;
    // A sensor reports overlaps but pushes nothing, and with zero density it adds no mass.
    sensorFixture.isSensor = true;
    sensorFixture.density = 0.0f;
    bare.body->CreateFixture(&sensorFixture);
    // Has to come before the wheels are added, because AddWheel derives the suspension stiffness
    // from this mass.
    SetMass(*bare.body, car.bodyMass);
    bare.front = AddWheel(world, *bare.body, car.front, at, tuning.frequency_R,
                          tuning.basicDampingRatio_R, tuning);
    bare.back = AddWheel(world, *bare.body, car.back, at, tuning.frequency_L,
                         tuning.basicDampingRatio_L, tuning);
    for (const PartData& part : car.parts) {
        const b2Vec2 partAt = at + b2Vec2(part.position.x, part.position.y);
        b2Body* piece = MakeBody(world, partAt, 0.0f, 0.05f);
        AddOutline(*piece, part.polygon, {0, 0});
        SetMass(*piece, part.mass);
        b2WeldJointDef weld;
        // The anchor is given relative to the part, and Initialize wants it in world coordinates.
        // Joined bodies do not collide with each other by default.
        weld.Initialize(piece, bare.body, partAt + b2Vec2(part.anchor.x, part.anchor.y));
        world.CreateJoint(&weld);
    }
    return bare;
}

/// Wall seconds of the same drive in Box2D alone: the front motor driven at full speed.
double BareDrive() {
    const auto folder = std::filesystem::temp_directory_path() / "jadde-bench-drive";
    std::filesystem::create_directories(folder);
    engine::Engine e(engine::EngineOptions{folder});  // only to read the car files
    const auto cars = CarTemplates::RegisterFolder(e, kData / "cars");
    const CarTemplateData& taxi = **std::find_if(
        cars.begin(), cars.end(), [](const auto& c) { return c->carName == "Taxi"; });
    Car tuning;
    // Each entry pairs a pointer to a Car member with its value, so the taxi's figures overwrite
    // the defaults. This Car belongs to no scene and only carries numbers.
    for (const auto& [field, value] : taxi.tuning) tuning.*field = value;
    b2World world({0.0f, -9.81f});
    b2BodyDef groundDef;
    b2Body* ground = world.CreateBody(&groundDef);
    std::vector<b2Vec2> chain;
    for (const auto& p : Hills()) chain.push_back({p.x, p.y});
    b2ChainShape track;
    track.CreateChain(chain.data(), static_cast<int>(chain.size()), chain.front(), chain.back());
    b2FixtureDef trackFixture;
    trackFixture.shape = &track;
    trackFixture.friction = 1.0f;
    ground->CreateFixture(&trackFixture);
    // Puts the car's pivot point at (0, 5), the start used in EngineDrive: a pivot of (0.5, 0.25)
    // places the body origin at (-0.5, 4.75).
    const BareCar car =
        BuildBareCar(world, taxi, tuning, {-taxi.pivotPoint.x, 5.0f - taxi.pivotPoint.y});
    const auto start = Clock::now();
    for (int step = 0; step < kSteps; ++step) {
        // Motor speeds are in radians per second and negative is clockwise, which is forward
        // towards +x. A basicMaxSpeed of 1800 degrees per second becomes about -31.4.
        car.front->SetMotorSpeed(-tuning.basicMaxSpeed * kRadians);
        car.front->SetMaxMotorTorque(tuning.motorTorque);
        // The iteration counts are PhysicsWorld's own constants, so changing them there changes
        // this side too.
        world.Step(kStep, engine::PhysicsWorld::kVelocityIterations,
                   engine::PhysicsWorld::kPositionIterations);
    }
    return std::chrono::duration<double>(Clock::now() - start).count();
}

void BM_ScriptedDrive120s(benchmark::State& state) {
    // Writing log lines to the console would otherwise count towards the engine's time.
    engine::Log::SetConsoleEnabled(false);
    double engineSeconds = 0.0;
    double bareSeconds = 0.0;
    for (auto _ : state) {
        // The benchmark's own time also covers the setup of both drives; the counters below use
        // just the seconds each drive returns.
        engineSeconds += EngineDrive();
        bareSeconds += BareDrive();
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["engine_sim_s_per_wall_s"] = kDriveSeconds * runs / engineSeconds;
    // Seconds are summed over all iterations, so they are divided by runs and then by steps: 1.5 s
    // over 3 runs of 6000 steps is about 83 microseconds.
    state.counters["engine_us_per_step"] = engineSeconds / runs / kSteps * 1e6;
    state.counters["box2d_sim_s_per_wall_s"] = kDriveSeconds * runs / bareSeconds;
    state.counters["box2d_us_per_step"] = bareSeconds / runs / kSteps * 1e6;
    state.counters["engine_over_box2d"] = engineSeconds / bareSeconds;
}

}  // namespace

BENCHMARK(BM_ScriptedDrive120s)->Unit(benchmark::kMillisecond)->Iterations(3);
