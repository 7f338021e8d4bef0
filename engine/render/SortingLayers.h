// Named sorting layers with a drawing order; "Default" (order 0) always exists. The table belongs
// to the running engine (a call without one throws), so every engine starts with "Default" alone.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine::render {

class SortingLayers {
public:
    static constexpr const char* kDefault = "Default";

    /// Adds a layer or moves an existing one; lower orders draw first.
    static void Set(std::string name, int order);
    /// The layer's order, or nothing for an unknown name.
    static std::optional<int> OrderOf(std::string_view name);
};

}  // namespace engine::render
