// The engine module of a type, made and added the first time it is asked for: the services
// that live as long as the engine (their stored state loaded again by a restarted engine).
#pragma once

#include <memory>
#include <utility>

#include "engine/core/Engine.h"

namespace engine {

template <class T, class... Args>
T& ModuleOnFirstUse(Engine& engine, Args&&... args) {
    if (auto* module = engine.GetModule<T>()) return *module;
    auto made = std::make_unique<T>(std::forward<Args>(args)...);
    T& module = *made;
    engine.AddModule(std::move(made));
    return module;
}

}  // namespace engine
