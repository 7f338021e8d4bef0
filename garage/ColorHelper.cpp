// Reading the server's paint colours.
#include "garage/ColorHelper.h"

#include <optional>
#include <string>

// Parses by putting "#" before the digits for Color::FromHtml; the length check comes first, so
// shorter HTML forms are refused.
bool ColorHelper::TryParseHex8(std::string_view hex8, engine::render::Color& colour) {
    colour = engine::render::Color::Clear();
    if (hex8.size() != 8) return false;
    const std::optional<engine::render::Color> parsed =
        engine::render::Color::FromHtml("#" + std::string(hex8));
    if (parsed) colour = *parsed;
    return parsed.has_value();
}
