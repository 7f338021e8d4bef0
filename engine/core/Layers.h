// The 32 named object layers. The game names its own layers at start; physics and ray casts
// select layers by these indexes. The names belong to the running engine (a call without one
// throws), so a name given in one engine is unknown to the next.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

class Layers {
public:
    static constexpr int kCount = 32;
    static constexpr int kDefault = 0;
    static constexpr int kIgnoreRaycast = 2;
    static constexpr int kUI = 5;

    /// The layer index with this name, or -1.
    static int NameToLayer(std::string_view name);
    /// The layer's name, or "" for an unnamed or out-of-range index.
    static std::string LayerToName(int layer);
    static void SetName(int layer, std::string name);
    /// A bit mask with the named layers set; unknown names are skipped.
    static int GetMask(std::initializer_list<std::string_view> names);
};

}  // namespace engine
