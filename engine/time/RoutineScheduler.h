// Runs the routines of every component: starts them, resumes them when their wait is over and
// ends them when they finish, fail, are stopped or lose their owner.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/time/Routine.h"

namespace engine {

struct Clock;

class RoutineScheduler {
public:
    explicit RoutineScheduler(const Clock& clock) : clock_(clock) {}
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    /// Registers the routine and runs its first step at once.
    RoutineHandle Start(Component& owner, Routine routine);
    void Stop(const RoutineHandle& handle);
    void StopAllOf(const Component& owner);

    /// Resumes routines whose frame-based waits (next frame, seconds, until, other routine) are over.
    void ResumeFrameWaits();
    void ResumeFixedStepWaits();
    void ResumeEndOfFrameWaits();

    std::size_t RunningCount() const;

private:
    struct Entry {
        Routine::Handle handle;
        std::shared_ptr<detail::RoutineState> state;
        Component* owner;
    };

    bool Ready(const detail::Wait& wait) const;
    template <typename Filter>
    void ResumeWhere(Filter&& isCandidate);
    /// Runs one step; returns false when the routine is over.
    bool Step(Entry& entry);
    void Finish(Entry& entry);
    void Sweep();

    const Clock& clock_;
    std::vector<Entry> entries_;
    std::uint64_t nextId_ = 0;
    int depth_ = 0;  // > 0 while a routine step is running: frames are destroyed only at depth 0
};

}  // namespace engine
