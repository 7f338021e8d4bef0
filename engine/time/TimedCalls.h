// Calls scheduled after a delay of game or real time, optionally owned by a component (a
// destroyed owner drops its calls) and named so that they can be cancelled together.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class Component;
struct Clock;

enum class TimeKind { Game, Real };

class TimedCalls {
public:
    using Id = std::uint64_t;

    explicit TimedCalls(const Clock& clock) : clock_(clock) {}

    /// Schedules `call` after `delaySeconds`; with an owner it is dropped once the owner is gone.
    Id Schedule(double delaySeconds, std::function<void()> call, TimeKind kind = TimeKind::Game,
                Component* owner = nullptr, std::string name = {});
    void Cancel(Id id);
    /// Cancels the owner's calls of that name, or all of them when name is empty.
    void CancelOwned(const Component& owner, std::string_view name = {});
    bool IsPending(Id id) const;
    bool IsPendingOwned(const Component& owner, std::string_view name) const;

    /// Runs every call that is due, earliest first; calls scheduled meanwhile wait for a later run.
    void RunDue();

private:
    struct Call {
        Id id;
        double due;
        TimeKind kind;
        std::function<void()> call;
        bool owned;
        Ref<Component> owner;
        std::string name;
    };
    double Now(TimeKind kind) const;

    const Clock& clock_;
    std::vector<Call> calls_;
    Id nextId_ = 0;
};

}  // namespace engine
