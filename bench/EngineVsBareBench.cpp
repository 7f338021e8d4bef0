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

#include <string>

#include "bench/BareDrive.h"
#include "bench/HeadlessGame.h"

namespace {

using bench::BareDrive;
using bench::Drive;
using bench::StepCounter;
/// The bare car may end this far from the engine's car, units (the pedal scripts differ in
/// the air and on slopes), plus a share of the distance driven.
constexpr float kNearEnough = 10.0f;
constexpr float kNearShare = 0.15f;

Drive EngineDrive(const std::string& level, double seconds) {
    bench::HeadlessGame game(bench::Drawing::Off, "engine-drive");
    game.Drive(level, {});
    b2World& world = bench::WorldOf(game);
    const bench::CarJoints joints = bench::JointsOf(game.car(), world);
    auto& counter = game.engine().CreateObject("Step counter").AddComponent<StepCounter>();
    game.Hold({.right = true});
    Drive drive{.start = joints.body->GetPosition(),
                .bodies = world.GetBodyCount(),
                .joints = world.GetJointCount()};
    const std::string label = "engine " + level;
    CALLGRIND_ZERO_STATS;
    const bench::Stopwatch watch;
    game.engine().Advance(seconds);
    drive.wallSeconds = watch.wallSeconds();
    drive.cpuSeconds = watch.cpuSeconds();
    CALLGRIND_DUMP_STATS_AT(label.c_str());
    drive.steps = counter.steps;
    drive.end = joints.body->GetPosition();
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
    double engineCpu = 0.0;
    double bareCpu = 0.0;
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
        engineCpu += engineSide.cpuSeconds;
        bareCpu += bare.cpuSeconds;
        steps += engineSide.steps;
        state.counters["bodies"] = engineSide.bodies;
        state.counters["joints"] = engineSide.joints;
        state.counters["engine_end_x"] = engineSide.end.x;
        state.counters["bare_end_x"] = bare.end.x;
    }
    state.counters["engine_us_per_step"] = engineSeconds / steps * 1e6;
    state.counters["bare_us_per_step"] = bareSeconds / steps * 1e6;
    state.counters["engine_over_bare"] = engineSeconds / bareSeconds;
    state.counters["engine_over_bare_cpu"] = engineCpu / bareCpu;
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
