// UiEvent: the listener list of a UI control (a click, a changed value).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Guard.h"

namespace engine::ui {

/// Listeners run in the order added. A raise runs the listeners present when it starts, even
/// those removed meanwhile (a click handler may clear the list and still let the rest of that
/// click run); a listener that throws is logged and the others still run.
template <typename... Args>
class UiEvent {
public:
    using Listener = std::function<void(Args...)>;

    /// `name` labels failures in the log ("Button.onClick").
    explicit UiEvent(std::string name) : name_(std::move(name)) {}

    void AddListener(Listener listener) {
        listeners_.push_back(std::make_shared<const Listener>(std::move(listener)));
    }
    void RemoveAllListeners() { listeners_.clear(); }

    void Invoke(Args... args) const {
        const auto snapshot = listeners_;
        for (const auto& listener : snapshot) Guard(name_, [&] { (*listener)(args...); });
    }

private:
    std::string name_;
    std::vector<std::shared_ptr<const Listener>> listeners_;
};

}  // namespace engine::ui
