// Real-time and virtual-time frame loops.
#include "engine/time/FrameLoop.h"

#include <atomic>
#include <chrono>
#include <thread>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

// A signal handler may only touch a lock-free atomic; the frame loop does the rest.
std::atomic<int> receivedSignal{0};
static_assert(std::atomic<int>::is_always_lock_free);

extern "C" void RememberSignal(int signal) { receivedSignal.store(signal); }

template <typename RunFrame>
void RunFrames(Engine& engine, int maxFrames, RunFrame&& runFrame) {
    for (int frame = 1; !engine.hasQuit(); ++frame) {
        // The exchange clears the flag as it reads it, so one signal asks for one quit.
        if (const int signal = receivedSignal.exchange(0)) {
            Log::Info(std::string("Quitting on ") + (signal == SIGINT ? "SIGINT" : "SIGTERM"));
            engine.Quit();
        }
        // Counting starts at 1, so with maxFrames 3 the quit is requested just before the third
        // frame runs; a negative limit disables the test.
        if (maxFrames >= 0 && frame >= maxFrames) engine.Quit();  // the last frame ends the run
        runFrame();
    }
}

double FrameSeconds(const Engine& engine) {
    return 1.0 / (engine.targetFrameRate() > 0 ? engine.targetFrameRate() : 61);
}

}  // namespace

QuitOnSignals::QuitOnSignals() {
    // Clearing comes before the handlers go in: a leftover signal from an earlier run is dropped,
    // while one that arrives after installation is kept.
    receivedSignal.store(0);
    struct sigaction action {};
    action.sa_handler = &RememberSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESETHAND;  // a second signal ends the process the usual way
    for (std::size_t i = 0; i < kSignals.size(); ++i) ::sigaction(kSignals[i], &action, &previous_[i]);
}

QuitOnSignals::~QuitOnSignals() {
    for (std::size_t i = 0; i < kSignals.size(); ++i) ::sigaction(kSignals[i], &previous_[i], nullptr);
}

void RunRealTime(Engine& engine, int maxFrames) {
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    RunFrames(engine, maxFrames, [&] {
        const auto frameStart = Clock::now();
        // The tick receives the time between two frame starts, so it covers the previous frame's
        // work and sleep; the first one is close to zero.
        engine.Tick(std::chrono::duration<double>(frameStart - last).count());
        last = frameStart;
        const auto period = std::chrono::duration_cast<Clock::duration>(
            std::chrono::duration<double>(FrameSeconds(engine)));
        // The deadline counts from the frame's start, so at 50 frames per second a 5 ms tick
        // leaves 15 ms of sleep, and a tick over 20 ms leaves none.
        std::this_thread::sleep_until(frameStart + period);
    });
}

void RunVirtualTime(Engine& engine, int maxFrames) {
    RunFrames(engine, maxFrames, [&] { engine.Tick(FrameSeconds(engine)); });
}

}  // namespace engine
