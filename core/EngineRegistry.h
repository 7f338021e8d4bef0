// The game's registries of names (level sections, level scenes, cars) live in the engine they
// serve, as modules with no frame work: one engine is one world of names, and nothing one engine
// (or one test) registers is seen by the next.
#pragma once

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/EngineModule.h"

/// The engine's registry of this type, added empty on first use.
template <typename Registry>
Registry& EngineRegistry(engine::Engine& engine) {
    if (Registry* kept = engine.GetModule<Registry>()) return *kept;
    auto made = std::make_unique<Registry>();
    Registry& registry = *made;
    engine.AddModule(std::move(made));
    return registry;
}
