// Reading the paint colours the server sends: eight hexadecimal digits RRGGBBAA, no "#".
#pragma once

#include <string_view>

#include "engine/render/Color.h"

class ColorHelper {
public:
    /// Clears `colour` to (0, 0, 0, 0), then reads `hex8`: false unless it is exactly eight
    /// hexadecimal digits (either case).
    static bool TryParseHex8(std::string_view hex8, engine::render::Color& colour);
};
