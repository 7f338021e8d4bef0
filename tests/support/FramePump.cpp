// Frame pumping with a real-time bound.
#include "tests/support/FramePump.h"

#include <chrono>
#include <thread>

namespace test_support {

bool RunFramesUntil(engine::Engine& engine, const std::function<bool()>& done,
                    double realSecondsLimit) {
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::duration<double>(realSecondsLimit);
    while (!done()) {
        if (Clock::now() > deadline) return false;
        engine.AdvanceFrames(1);
        // Lets the server thread and the sockets move between frames without spinning hot.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

}  // namespace test_support
