// Routines: C++20 coroutines owned by a component, resumed by the frame loop.
//
//   engine::Routine Blink() {
//       while (true) { co_await engine::Seconds{0.5}; Toggle(); }
//   }
//   StartCoroutine(Blink());
#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

namespace engine {

class Component;

/// Resume on the next frame, after its updates.
struct NextFrame {};
/// Resume at the end of this frame, after drawing.
struct EndOfFrame {};
/// Resume after the next physics step.
struct NextFixedStep {};
/// Resume once this many seconds of game time have passed (frozen while the time scale is 0).
struct Seconds {
    double value;
};
/// Resume once this many seconds of real time have passed, whatever the time scale.
struct RealSeconds {
    double value;
};
/// Resume on the first frame on which the condition holds (checked once per frame).
struct Until {
    std::function<bool()> condition;
};

namespace detail {
struct RoutineState {
    std::uint64_t id = 0;
    bool running = true;
};

enum class WaitKind { NextFrame, EndOfFrame, NextFixedStep, GameTime, RealTime, Until, Routine };

struct Wait {
    WaitKind kind = WaitKind::NextFrame;
    double deadline = 0.0;
    std::int64_t frame = 0;      // frame on which the wait began
    std::int64_t fixedStep = 0;  // physics step count when the wait began
    std::function<bool()> condition;
    std::shared_ptr<const RoutineState> other;
};

/// The clock readings a wait needs; filled in by the engine that runs the routine.
Wait MakeWait(WaitKind kind, double amount = 0.0);
}  // namespace detail

/// A started routine; reads as not running once it has finished or been stopped.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::shared_ptr<detail::RoutineState> state) : state_(std::move(state)) {}
    bool IsRunning() const { return state_ && state_->running; }
    const std::shared_ptr<detail::RoutineState>& state() const { return state_; }

private:
    std::shared_ptr<detail::RoutineState> state_;
};

class Routine {
public:
    struct promise_type {
        detail::Wait wait;
        std::exception_ptr failure;
        Component* owner = nullptr;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { failure = std::current_exception(); }

        std::suspend_always await_transform(NextFrame) { return Suspend(detail::WaitKind::NextFrame); }
        std::suspend_always await_transform(EndOfFrame) { return Suspend(detail::WaitKind::EndOfFrame); }
        std::suspend_always await_transform(NextFixedStep) {
            return Suspend(detail::WaitKind::NextFixedStep);
        }
        std::suspend_always await_transform(Seconds s) {
            return Suspend(detail::WaitKind::GameTime, s.value);
        }
        std::suspend_always await_transform(RealSeconds s) {
            return Suspend(detail::WaitKind::RealTime, s.value);
        }
        std::suspend_always await_transform(Until until) {
            wait = detail::MakeWait(detail::WaitKind::Until);
            wait.condition = std::move(until.condition);
            return {};
        }
        /// Waits until another routine has finished.
        std::suspend_always await_transform(const RoutineHandle& other) {
            wait = detail::MakeWait(detail::WaitKind::Routine);
            wait.other = other.state();
            return {};
        }
        /// Starts a nested routine owned by the same component and waits for it.
        std::suspend_always await_transform(Routine nested);

    private:
        std::suspend_always Suspend(detail::WaitKind kind, double amount = 0.0) {
            wait = detail::MakeWait(kind, amount);
            return {};
        }
    };

    using Handle = std::coroutine_handle<promise_type>;

    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }

    /// Hands the coroutine frame to the scheduler.
    Handle Release() { return std::exchange(handle_, {}); }

private:
    explicit Routine(Handle handle) : handle_(handle) {}
    Handle handle_;
};

}  // namespace engine
