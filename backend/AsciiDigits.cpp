// The digit conversion: every block of ten decimal digits Unicode 15 defines, by its zero.
#include "backend/AsciiDigits.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>

namespace {

/// The first code point (digit zero) of each run of ten decimal digits.
constexpr std::array<char32_t, 68> kDigitZeros{
    0x0030,  0x0660,  0x06F0,  0x07C0,  0x0966,  0x09E6,  0x0A66,  0x0AE6,  0x0B66,  0x0BE6,
    0x0C66,  0x0CE6,  0x0D66,  0x0DE6,  0x0E50,  0x0ED0,  0x0F20,  0x1040,  0x1090,  0x17E0,
    0x1810,  0x1946,  0x19D0,  0x1A80,  0x1A90,  0x1B50,  0x1BB0,  0x1C40,  0x1C50,  0xA620,
    0xA8D0,  0xA900,  0xA9D0,  0xA9F0,  0xAA50,  0xABF0,  0xFF10,  0x104A0, 0x10D30, 0x11066,
    0x110F0, 0x11136, 0x111D0, 0x112F0, 0x11450, 0x114D0, 0x11650, 0x116C0, 0x11730, 0x118E0,
    0x11950, 0x11C50, 0x11D50, 0x11DA0, 0x11F50, 0x16A60, 0x16AC0, 0x16B50, 0x1D7CE, 0x1D7D8,
    0x1D7E2, 0x1D7EC, 0x1D7F6, 0x1E140, 0x1E2F0, 0x1E4F0, 0x1E950, 0x1FBF0};

// Each run is contiguous, so the distance from its zero is the digit: U+06F5 lies 5 above U+06F0
// and gives '5'.
std::optional<char> AsciiOf(char32_t code) {
    for (const char32_t zero : kDigitZeros)
        if (code >= zero && code < zero + 10) return static_cast<char>('0' + (code - zero));
    return std::nullopt;
}

/// The code point starting at `at` and its length in bytes; none for a malformed sequence.
std::optional<std::pair<char32_t, std::size_t>> Decode(std::string_view text, std::size_t at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    // The high bits of the first byte give the length. A continuation byte, or a first byte of
    // 0xF8 and above, gives 0 and counts as malformed.
    std::size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3
                                         : (lead >> 3) == 0x1E ? 4 : 0;
    // The length is checked against the end of the text here, so the loop below can read its bytes
    // without a further test.
    if (length == 0 || at + length > text.size()) return std::nullopt;
    // The mask drops the length bits, leaving 0x1F for two bytes. For DB B5 this gives 0x1B, and
    // the loop then adds six bits: 0x1B shifted by 6 is 0x6C0, and with 0x35 it becomes 0x6F5.
    char32_t code = length == 1 ? lead : lead & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80) return std::nullopt;
        code = (code << 6) | (byte(at + i) & 0x3F);
    }
    return std::pair{code, length};
}

}  // namespace

std::string AsciiDigits(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        const auto decoded = Decode(text, at);
        if (!decoded) {
            // Only one byte is passed over, so decoding picks up again at the next valid
            // character.
            out.push_back(text[at++]);
            continue;
        }
        const auto [code, length] = *decoded;
        // Characters below 0x80 are copied with their original bytes. This also leaves a digit
        // written in an overlong two-byte form, such as C0 B0, unchanged.
        if (const auto digit = AsciiOf(code); digit && code >= 0x80)
            out.push_back(*digit);
        else
            out.append(text.substr(at, length));
        at += length;
    }
    return out;
}
