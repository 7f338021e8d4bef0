// Layer name table, one per engine.
#include "engine/core/Layers.h"

#include <array>
#include <stdexcept>

#include "engine/core/Engine.h"

namespace engine {
namespace {

// Translates between layer names and indexes through a table in the current engine's registry,
// which is created with these built-in names on first use.
struct LayerNames {
    std::array<std::string, Layers::kCount> names{
        "Default", "TransparentFX", "Ignore Raycast", "", "Water", "UI"};
};

std::array<std::string, Layers::kCount>& Names() {
    return Engine::Current().Registry<LayerNames>().names;
}

}  // namespace

int Layers::NameToLayer(std::string_view name) {
    // Unnamed layers hold empty names, so an empty query would otherwise match the first of them.
    if (name.empty()) return -1;
    const auto& names = Names();
    // If two layers share a name, the lowest index wins.
    for (int i = 0; i < kCount; ++i)
        if (names[i] == name) return i;
    return -1;
}

std::string Layers::LayerToName(int layer) {
    return layer >= 0 && layer < kCount ? Names()[layer] : std::string();
}

void Layers::SetName(int layer, std::string name) {
    if (layer < 0 || layer >= kCount) throw std::out_of_range("layer index out of range");
    Names()[layer] = std::move(name);
}

// Sets bit n for layer n: with the built-in names, "Water" (4) and "UI" (5) give 16 | 32 = 48.
int Layers::GetMask(std::initializer_list<std::string_view> names) {
    int mask = 0;
    for (std::string_view name : names)
        if (const int layer = NameToLayer(name); layer >= 0) mask |= 1 << layer;
    return mask;
}

}  // namespace engine
