// Finding the live, enabled components of an object that implement an interface.
#pragma once

#include "engine/core/Component.h"

namespace engine::ui {

/// Calls visit(I&) for each component of `object` that implements I and is active and enabled,
/// in attach order. A visit may add components to the object.
template <typename I, typename Visit>
void ForEachActive(const GameObject& object, Visit&& visit) {
    const auto& matches = object.LiveComponentsOf<I>();
    for (std::size_t i = 0; i < matches.size(); ++i) {
        const ComponentLookups::Match m = matches[i];
        if (m.component->IsAlive() && m.component->isActiveAndEnabled()) visit(*static_cast<I*>(m.typed));
    }
}

/// The first active, enabled component of `object` implementing I, or null.
template <typename I>
I* FirstActive(const GameObject& object) {
    for (const ComponentLookups::Match& m : object.LiveComponentsOf<I>())
        if (m.component->IsAlive() && m.component->isActiveAndEnabled()) return static_cast<I*>(m.typed);
    return nullptr;
}

}  // namespace engine::ui
