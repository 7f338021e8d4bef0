// Timed calls, run once per frame by the engine.
#include "engine/time/TimedCalls.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/Guard.h"
#include "engine/time/Clock.h"

namespace engine {
namespace {
// Summed frame times can fall just short: adding 0.1 ten times in doubles gives slightly less than
// 1.0, and this margin still makes a call for 1.0 due.
constexpr double kTimeEpsilon = 1e-6;
}

double TimedCalls::Now(TimeKind kind) const {
    return kind == TimeKind::Game ? clock_.time : clock_.realtimeSinceStartup;
}

TimedCalls::Id TimedCalls::Schedule(double delaySeconds, std::function<void()> call, TimeKind kind,
                                    Component* owner, std::string name) {
    const Id id = ++nextId_;
    // A negative delay counts as zero. The owned flag is kept beside the reference so that a call
    // without an owner can be told from one whose owner has gone.
    calls_.push_back({id, Now(kind) + std::max(0.0, delaySeconds), kind, std::move(call),
                      owner != nullptr, Ref<Component>(owner), std::move(name)});
    return id;
}

void TimedCalls::Cancel(Id id) {
    std::erase_if(calls_, [id](const Call& c) { return c.id == id; });
}

void TimedCalls::CancelOwned(const Component& owner, std::string_view name) {
    std::erase_if(calls_, [&](const Call& c) {
        return c.owned && c.owner.Get() == &owner && (name.empty() || c.name == name);
    });
}

bool TimedCalls::IsPending(Id id) const {
    return std::any_of(calls_.begin(), calls_.end(), [id](const Call& c) { return c.id == id; });
}

// An empty name here matches only unnamed calls, whereas CancelOwned takes it to mean any name.
bool TimedCalls::IsPendingOwned(const Component& owner, std::string_view name) const {
    return std::any_of(calls_.begin(), calls_.end(), [&](const Call& c) {
        return c.owned && c.owner.Get() == &owner && c.name == name;
    });
}

void TimedCalls::RunDue() {
    std::erase_if(calls_, [](const Call& c) { return c.owned && !c.owner; });
    std::vector<std::pair<double, Id>> due;
    for (const Call& c : calls_)
        if (Now(c.kind) + kTimeEpsilon >= c.due) due.emplace_back(c.due, c.id);
    // Pairs sort by due time and then by id; ids grow with each Schedule, so calls with the same
    // due time run in the order they were scheduled.
    std::stable_sort(due.begin(), due.end());
    for (const auto& [when, id] : due) {
        // Look the call up again: an earlier call may have cancelled it or destroyed its owner.
        const auto it = std::find_if(calls_.begin(), calls_.end(), [id](const Call& c) { return c.id == id; });
        if (it == calls_.end()) continue;
        // The call leaves the list before it runs, so it may itself schedule or cancel calls, and
        // its own id no longer reads as pending.
        Call call = std::move(*it);
        calls_.erase(it);
        if (call.owned && !call.owner) continue;
        // The type is taken before the call: the call may destroy its owner, then fail.
        const std::type_info* ownerType = call.owned ? &typeid(*call.owner) : nullptr;
        Guard([&] { return ownerType ? TypeNameOf(*ownerType) + " timed call" : std::string("timed call"); },
              call.call);
    }
}

}  // namespace engine
