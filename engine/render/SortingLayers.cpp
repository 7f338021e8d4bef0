// The sorting layer table, one per engine.
#include "engine/render/SortingLayers.h"

#include <stdexcept>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"

namespace engine::render {
namespace {

// Keeps layer names and their drawing orders in a short list held by the current engine's
// registry. The setter and the lookup both scan it from the front, and the setter updates a known
// name in place, so names stay unique and the first match is the only one.
struct SortingLayerTable {
    std::vector<std::pair<std::string, int>> layers{{SortingLayers::kDefault, 0}};
};

std::vector<std::pair<std::string, int>>& Table() {
    return Engine::Current().Registry<SortingLayerTable>().layers;
}

}  // namespace

void SortingLayers::Set(std::string name, int order) {
    if (name.empty()) throw std::invalid_argument("a sorting layer needs a name");
    auto& table = Table();
    for (auto& [existing, existingOrder] : table)
        if (existing == name) {
            // The entry keeps its place in the list; the default layer can be given another order
            // this way too.
            existingOrder = order;
            return;
        }
    table.emplace_back(std::move(name), order);
}

std::optional<int> SortingLayers::OrderOf(std::string_view name) {
    for (const auto& [existing, order] : Table())
        if (existing == name) return order;
    return std::nullopt;
}

}  // namespace engine::render
