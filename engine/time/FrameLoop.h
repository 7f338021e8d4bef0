// The two ways of driving the engine's frames: paced in real time (a window) or as fast as
// possible on the virtual clock (headless runs, tests, benchmarks).
#pragma once

namespace engine {

class Engine;

/// Runs frames paced to the engine's target frame rate until the application quits, or for
/// `maxFrames` frames when that is not negative (the last one quits orderly).
void RunRealTime(Engine& engine, int maxFrames);
/// Runs frames of exactly 1/targetFrameRate seconds of virtual time, as fast as possible.
void RunVirtualTime(Engine& engine, int maxFrames);

}  // namespace engine
