// Multicast delegates: Event<Args...> with subscriptions that unsubscribe when they end.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

namespace detail {
struct EventListeners {
    virtual ~EventListeners() = default;
    virtual void Remove(std::uint64_t id) = 0;
};
}  // namespace detail

/// Owns one listener of an Event; destroying or resetting it unsubscribes.
/// Safe to outlive the event it came from.
class Subscription {
public:
    Subscription() = default;
    Subscription(std::weak_ptr<detail::EventListeners> owner, std::uint64_t id)
        : owner_(std::move(owner)), id_(id) {}
    Subscription(Subscription&& other) noexcept { *this = std::move(other); }
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            Reset();
            owner_ = std::move(other.owner_);
            id_ = std::exchange(other.id_, 0);
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { Reset(); }

    void Reset() {
        if (auto owner = owner_.lock(); owner && id_ != 0) owner->Remove(id_);
        owner_.reset();
        id_ = 0;
    }
    bool Active() const { return id_ != 0 && !owner_.expired(); }

private:
    std::weak_ptr<detail::EventListeners> owner_;
    std::uint64_t id_ = 0;
};

/// A multicast delegate. Listeners run in subscription order; a listener added while the event
/// is being raised first runs on the next raise, one removed meanwhile does not run again.
/// A failure thrown by a listener stops the raise and reaches the raiser, as a delegate call does.
template <typename... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event() : state_(std::make_shared<State>()) {}
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    /// Adds a listener owned by the returned subscription.
    [[nodiscard]] Subscription Subscribe(Handler handler) {
        return Subscription(state_, Add(std::move(handler)));
    }
    /// Adds a listener that stays until Remove(id) or the event ends; returns its id.
    std::uint64_t Add(Handler handler) {
        const std::uint64_t id = ++state_->nextId;
        state_->listeners.push_back({id, std::make_shared<Handler>(std::move(handler))});
        return id;
    }
    void Remove(std::uint64_t id) { state_->Remove(id); }
    void Clear() { state_->listeners.clear(); }
    bool Empty() const { return state_->listeners.empty(); }
    std::size_t Count() const { return state_->listeners.size(); }

    void Invoke(Args... args) const {
        // Snapshot so that listeners may subscribe or unsubscribe while the event is raised.
        const auto snapshot = state_->listeners;
        const auto keepAlive = state_;
        for (const auto& listener : snapshot) {
            if (!keepAlive->Contains(listener.id)) continue;
            (*listener.handler)(args...);
        }
    }
    void operator()(Args... args) const { Invoke(args...); }

private:
    struct Listener {
        std::uint64_t id;
        std::shared_ptr<Handler> handler;
    };
    struct State final : detail::EventListeners {
        std::vector<Listener> listeners;
        std::uint64_t nextId = 0;
        void Remove(std::uint64_t id) override {
            std::erase_if(listeners, [id](const Listener& l) { return l.id == id; });
        }
        bool Contains(std::uint64_t id) const {
            for (const auto& l : listeners)
                if (l.id == id) return true;
            return false;
        }
    };
    std::shared_ptr<State> state_;
};

}  // namespace engine
