// Named sorting layers with a drawing order; "Default" (order 0) always exists.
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
    /// Back to "Default" alone.
    static void Reset();
};

}  // namespace engine::render
