// Routine scheduling: waits are checked against the engine clock once per phase.
#include "engine/time/RoutineScheduler.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/Guard.h"
#include "engine/time/Clock.h"

namespace engine {
namespace {
// Frame times are sums of floating-point deltas; a wait that is due within this margin is due.
constexpr double kTimeEpsilon = 1e-6;
}  // namespace

namespace detail {
// A wait records the frame and physics step it began on, so Ready can demand progress past them.
// Only the two timed kinds use amount: Seconds{0.5} awaited at game time 2.0 gives a deadline of
// 2.5.
Wait MakeWait(WaitKind kind, double amount) {
    const Clock& clock = Clock::Current();
    Wait wait;
    wait.kind = kind;
    wait.frame = clock.frameCount;
    wait.fixedStep = clock.fixedStepCount;
    if (kind == WaitKind::GameTime) wait.deadline = clock.time + amount;
    if (kind == WaitKind::RealTime) wait.deadline = clock.realtimeSinceStartup + amount;
    return wait;
}
}  // namespace detail

std::suspend_always Routine::promise_type::await_transform(Routine nested) {
    // The handle shares the nested routine's state, which outlives its coroutine frame, so the
    // wait can still read the flag after that frame is destroyed.
    RoutineHandle handle = owner ? owner->StartCoroutine(std::move(nested)) : RoutineHandle{};
    return await_transform(handle);
}

// Release gave the scheduler ownership of the coroutine frames, so they are destroyed here;
// handles still held elsewhere then read as not running.
RoutineScheduler::~RoutineScheduler() {
    for (Entry& e : entries_) Finish(e);
    Sweep();
}

RoutineHandle RoutineScheduler::Start(Component& owner, Routine routine) {
    Entry entry{routine.Release(), std::make_shared<detail::RoutineState>(), &owner};
    if (!entry.handle) return {};
    entry.state->id = ++nextId_;
    entry.handle.promise().owner = &owner;
    RoutineHandle handle(entry.state);
    entries_.push_back(entry);
    // The vector may grow while the first step runs (nested starts), so step a copy of the entry.
    if (!Step(entry)) Finish(entry);
    Sweep();
    return handle;
}

// Stopping just lowers the shared flag; the frame stays until a later Sweep, so a routine may stop
// itself in the middle of a step.
void RoutineScheduler::Stop(const RoutineHandle& handle) {
    if (handle.state()) handle.state()->running = false;
}

void RoutineScheduler::StopAllOf(const Component& owner) {
    for (Entry& e : entries_)
        if (e.owner == &owner) e.state->running = false;
    Sweep();
}

bool RoutineScheduler::Ready(const detail::Wait& wait) const {
    using detail::WaitKind;
    switch (wait.kind) {
        // Waits that compare frames need a later one than they began on, so even Seconds{0} does
        // not resume within the current frame.
        case WaitKind::NextFrame: return clock_.frameCount > wait.frame;
        case WaitKind::EndOfFrame: return true;
        case WaitKind::NextFixedStep: return clock_.fixedStepCount > wait.fixedStep;
        case WaitKind::GameTime:
            return clock_.frameCount > wait.frame && clock_.time + kTimeEpsilon >= wait.deadline;
        case WaitKind::RealTime:
            return clock_.frameCount > wait.frame &&
                   clock_.realtimeSinceStartup + kTimeEpsilon >= wait.deadline;
        case WaitKind::Until: return clock_.frameCount > wait.frame && wait.condition();
        // No frame check applies here: a waiter placed after the other routine in entries_ can
        // resume in the same pass in which that one finishes.
        case WaitKind::Routine: return !wait.other || !wait.other->running;
    }
    return false;
}

bool RoutineScheduler::Step(Entry& entry) {
    ++depth_;
    // Exceptions from the routine's body land in promise.failure through unhandled_exception
    // instead of leaving resume, so depth_ is restored after a failure too.
    entry.handle.resume();
    --depth_;
    auto& promise = entry.handle.promise();
    if (promise.failure) {
        try {
            std::rethrow_exception(promise.failure);
        } catch (...) {
            ReportFailure(entry.owner->TypeName() + " routine");
        }
        return false;
    }
    return !entry.handle.done();
}

void RoutineScheduler::Finish(Entry& entry) { entry.state->running = false; }

template <typename Filter>
void RoutineScheduler::ResumeWhere(Filter&& isCandidate) {
    // The count is fixed up front, so routines started during the pass are not visited in it;
    // their first step has already run in Start.
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (!entries_[i].state->running || !isCandidate(entries_[i].handle.promise().wait)) continue;
        Entry entry = entries_[i];  // copy: steps may append to entries_
        bool ready = false;
        try {
            ready = Ready(entry.handle.promise().wait);
        } catch (...) {
            ReportFailure(entry.owner->TypeName() + " routine wait");
            Finish(entry);
            continue;
        }
        // The condition may have stopped this routine, hence the second look at running. The copy
        // shares its state with the stored entry, so Finish reaches both.
        if (ready && entry.state->running && !Step(entry)) Finish(entry);
    }
    Sweep();
}

void RoutineScheduler::ResumeFrameWaits() {
    ResumeWhere([](const detail::Wait& w) {
        return w.kind != detail::WaitKind::EndOfFrame && w.kind != detail::WaitKind::NextFixedStep;
    });
}

void RoutineScheduler::ResumeFixedStepWaits() {
    ResumeWhere([](const detail::Wait& w) { return w.kind == detail::WaitKind::NextFixedStep; });
}

void RoutineScheduler::ResumeEndOfFrameWaits() {
    ResumeWhere([](const detail::Wait& w) { return w.kind == detail::WaitKind::EndOfFrame; });
}

void RoutineScheduler::Sweep() {
    // Destroying a frame that is still executing is undefined, and erasing would shift the indexes
    // ResumeWhere is using, so calls made from inside a step leave the cleanup to the outermost
    // one.
    if (depth_ > 0) return;
    std::erase_if(entries_, [](Entry& e) {
        if (e.state->running) return false;
        e.handle.destroy();
        return true;
    });
}

std::size_t RoutineScheduler::RunningCount() const {
    return static_cast<std::size_t>(
        std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.state->running; }));
}

}  // namespace engine
