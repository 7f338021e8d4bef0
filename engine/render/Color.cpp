// Reading colours from text.
#include "engine/render/Color.h"

#include <cctype>

namespace engine::render {

// Checks the prefix and length, then reads hex digits in pairs into bytes for FromBytes; one bad
// digit rejects the whole text.
std::optional<Color> Color::FromHtml(std::string_view html) {
    if (html.empty() || html.front() != '#') return std::nullopt;
    const std::string_view hex = html.substr(1);
    if (hex.size() != 6 && hex.size() != 8) return std::nullopt;
    const auto digit = [](char c) -> int {
        // The cast matters: the ctype functions are undefined for negative char values.
        if (!std::isxdigit(static_cast<unsigned char>(c))) return -1;
        return std::isdigit(static_cast<unsigned char>(c))
                   ? c - '0'
                   : std::tolower(static_cast<unsigned char>(c)) - 'a' + 10;
    };
    // Alpha starts opaque for the six-digit form, which never writes it.
    std::uint8_t bytes[4] = {0, 0, 0, 255};
    for (std::size_t i = 0; i < hex.size(); i += 2) {
        const int high = digit(hex[i]);
        const int low = digit(hex[i + 1]);
        if (high < 0 || low < 0) return std::nullopt;
        // "8F" gives 8 × 16 + 15 = 143.
        bytes[i / 2] = static_cast<std::uint8_t>(high * 16 + low);
    }
    return FromBytes(bytes[0], bytes[1], bytes[2], bytes[3]);
}

}  // namespace engine::render
