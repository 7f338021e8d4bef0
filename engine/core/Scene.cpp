// Scene registry lookups.
#include "engine/core/Scene.h"

#include <stdexcept>

namespace engine {

// Keeps scenes in registration order, so that a scene's position is its build index. Names are
// looked up by linear scan, and Register refuses a duplicate before storing anything, which leaves
// the indices already given out unchanged.
int SceneRegistry::Register(std::string name, SceneBuilder builder) {
    if (IndexOf(name) >= 0) throw std::invalid_argument("scene registered twice: " + name);
    entries_.push_back({std::move(name), std::move(builder)});
    return Count() - 1;
}

int SceneRegistry::IndexOf(std::string_view name) const {
    for (int i = 0; i < Count(); ++i)
        if (entries_[i].name == name) return i;
    return -1;
}

const std::string& SceneRegistry::NameOf(int index) const { return entries_.at(index).name; }
const SceneBuilder& SceneRegistry::BuilderOf(int index) const { return entries_.at(index).builder; }

}  // namespace engine
