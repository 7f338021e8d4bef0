// Real-time and virtual-time frame loops.
#include "engine/time/FrameLoop.h"

#include <chrono>
#include <thread>

#include "engine/core/Engine.h"

namespace engine {
namespace {

template <typename RunFrame>
void RunFrames(Engine& engine, int maxFrames, RunFrame&& runFrame) {
    for (int frame = 1; !engine.hasQuit(); ++frame) {
        if (maxFrames >= 0 && frame >= maxFrames) engine.Quit();  // the last frame ends the run
        runFrame();
    }
}

double FrameSeconds(const Engine& engine) {
    return 1.0 / (engine.targetFrameRate() > 0 ? engine.targetFrameRate() : 61);
}

}  // namespace

void RunRealTime(Engine& engine, int maxFrames) {
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    RunFrames(engine, maxFrames, [&] {
        const auto frameStart = Clock::now();
        engine.Tick(std::chrono::duration<double>(frameStart - last).count());
        last = frameStart;
        const auto period = std::chrono::duration_cast<Clock::duration>(
            std::chrono::duration<double>(FrameSeconds(engine)));
        std::this_thread::sleep_until(frameStart + period);
    });
}

void RunVirtualTime(Engine& engine, int maxFrames) {
    RunFrames(engine, maxFrames, [&] { engine.Tick(FrameSeconds(engine)); });
}

}  // namespace engine
