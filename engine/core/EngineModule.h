// A piece of the engine that takes part in the frame loop (physics, input, drawing, sound, net).
#pragma once

namespace engine {

class Engine;

class EngineModule {
public:
    virtual ~EngineModule() = default;
    /// Start of a frame, before any component runs (input and network polling).
    virtual void BeginFrame(Engine&) {}
    /// One physics step of `stepSeconds` game time, after every FixedUpdate.
    virtual void FixedStep(Engine&, float /*stepSeconds*/) {}
    /// After every LateUpdate: draw the frame.
    virtual void Render(Engine&) {}
    /// After the frame's routines and destroys; the last call of a frame.
    virtual void EndFrame(Engine&) {}
    /// Before the engine tears its objects down.
    virtual void Shutdown(Engine&) {}
};

}  // namespace engine
