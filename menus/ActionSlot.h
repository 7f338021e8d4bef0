// An action a popup hands its caller, such as the one that closes it after a confirmed purchase.
// The caller holds the slot from the call on and the popup fills it when it opens, also when it
// opens later out of the overlay queue; an empty slot means nothing to run.
#pragma once

#include <functional>
#include <memory>

class ActionSlot {
public:
    using Action = std::function<void()>;

    /// Copies share one action.
    ActionSlot() : action_(std::make_shared<Action>()) {}

    void Fill(Action action) const { *action_ = std::move(action); }
    bool filled() const { return static_cast<bool>(*action_); }
    /// Runs the action; an empty slot runs nothing.
    void operator()() const {
        if (*action_) (*action_)();
    }

private:
    std::shared_ptr<Action> action_;
};
