// Finding the live, enabled components of an object that implement an interface.
#pragma once

#include "engine/core/Component.h"

namespace engine::ui {

/// Calls visit(I&) for each component of `object` that implements I and is active and enabled,
/// in attach order.
template <typename I, typename Visit>
void ForEachActive(const GameObject& object, Visit&& visit) {
    for (const auto& component : object.components()) {
        if (!component->IsAlive() || !component->isActiveAndEnabled()) continue;
        if (auto* match = dynamic_cast<I*>(component.get())) visit(*match);
    }
}

/// The first active, enabled component of `object` implementing I, or null.
template <typename I>
I* FirstActive(const GameObject& object) {
    for (const auto& component : object.components()) {
        if (!component->IsAlive() || !component->isActiveAndEnabled()) continue;
        if (auto* match = dynamic_cast<I*>(component.get())) return match;
    }
    return nullptr;
}

}  // namespace engine::ui
