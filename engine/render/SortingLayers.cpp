// The sorting layer table.
#include "engine/render/SortingLayers.h"

#include <stdexcept>
#include <utility>
#include <vector>

namespace engine::render {
namespace {

std::vector<std::pair<std::string, int>>& Table() {
    static std::vector<std::pair<std::string, int>> table{{SortingLayers::kDefault, 0}};
    return table;
}

}  // namespace

void SortingLayers::Set(std::string name, int order) {
    if (name.empty()) throw std::invalid_argument("a sorting layer needs a name");
    for (auto& [existing, existingOrder] : Table())
        if (existing == name) {
            existingOrder = order;
            return;
        }
    Table().emplace_back(std::move(name), order);
}

std::optional<int> SortingLayers::OrderOf(std::string_view name) {
    for (const auto& [existing, order] : Table())
        if (existing == name) return order;
    return std::nullopt;
}

void SortingLayers::Reset() { Table() = {{kDefault, 0}}; }

}  // namespace engine::render
