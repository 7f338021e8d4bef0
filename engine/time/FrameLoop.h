// The two ways of driving the engine's frames: paced in real time (a window) or as fast as
// possible on the virtual clock (headless runs, tests, benchmarks); and the quit on SIGINT and
// SIGTERM they honour.
#pragma once

#include <csignal>

#include <array>

namespace engine {

class Engine;

/// While it lives, SIGINT and SIGTERM are only noted (the handler sets an atomic flag), and the
/// frame loops turn a noted one into the engine's orderly Quit() at their next frame: pause,
/// quit callbacks and the save, as a close of the window. A signal before the loop starts quits
/// at its first frame. A second signal of the same kind ends the process the usual way, should
/// the quit itself hang. The previous handlers come back when it goes.
class QuitOnSignals {
public:
    QuitOnSignals();
    ~QuitOnSignals();
    QuitOnSignals(const QuitOnSignals&) = delete;
    QuitOnSignals& operator=(const QuitOnSignals&) = delete;

private:
    static constexpr std::array<int, 2> kSignals{SIGINT, SIGTERM};
    std::array<struct sigaction, 2> previous_{};
};

/// Runs frames paced to the engine's target frame rate until the application quits, or for
/// `maxFrames` frames when that is not negative (the last one quits orderly).
void RunRealTime(Engine& engine, int maxFrames);
/// Runs frames of exactly 1/targetFrameRate seconds of virtual time, as fast as possible.
void RunVirtualTime(Engine& engine, int maxFrames);

}  // namespace engine
