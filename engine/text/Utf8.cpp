// UTF-8 decoding and encoding.
#include "engine/text/Utf8.h"

namespace engine::text {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Length of the sequence a lead byte starts and the bits it carries; 0 for a bad lead byte.
int SequenceLength(unsigned char lead, char32_t& bits) {
    if (lead < 0x80) {
        bits = lead;
        return 1;
    }
    // 0xC0 and 0xC1 are refused because they could only begin two-byte forms of ASCII characters.
    if ((lead & 0xE0) == 0xC0 && lead >= 0xC2) {
        bits = lead & 0x1F;
        return 2;
    }
    if ((lead & 0xF0) == 0xE0) {
        bits = lead & 0x0F;
        return 3;
    }
    // Lead bytes above 0xF4 would encode values beyond 0x10FFFF.
    if ((lead & 0xF8) == 0xF0 && lead <= 0xF4) {
        bits = lead & 0x07;
        return 4;
    }
    // A continuation byte where a lead is expected also ends here.
    return 0;
}

bool Valid(char32_t c, int length) {
    // The table, indexed by length, rejects overlong forms: E0 80 80 decodes to 0, below the 0x800
    // that three bytes require. Surrogates are refused too.
    constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    return c >= kSmallest[length] && c <= 0x10FFFF && (c < 0xD800 || c > 0xDFFF);
}

}  // namespace

std::u32string DecodeUtf8(std::string_view utf8) {
    std::u32string out;
    out.reserve(utf8.size());
    std::size_t i = 0;
    while (i < utf8.size()) {
        char32_t c = 0;
        const int length = SequenceLength(static_cast<unsigned char>(utf8[i]), c);
        int read = 1;
        // Stops at the first byte that is not a continuation and leaves it for the next round, so
        // C3 41 gives U+FFFD and then "A".
        while (length > 0 && read < length && i + read < utf8.size() &&
               (static_cast<unsigned char>(utf8[i + read]) & 0xC0) == 0x80) {
            // Each continuation byte adds six bits: D8 A7 gives 0x18, then 0x18 << 6 | 0x27 =
            // 0x627.
            c = (c << 6) | (static_cast<unsigned char>(utf8[i + read]) & 0x3F);
            ++read;
        }
        out.push_back(length > 0 && read == length && Valid(c, length) ? c : kReplacement);
        // At least one byte is consumed even after a bad lead, so the loop always advances.
        i += read;
    }
    return out;
}

std::string EncodeUtf8(std::u32string_view text) {
    std::string out;
    out.reserve(text.size() * 2);
    for (char32_t c : text) {
        // Replaced before the length is chosen, so surrogates and out-of-range values come out as
        // the three bytes of U+FFFD.
        if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = kReplacement;
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
        } else if (c < 0x800) {
            // The reverse of decoding: 0x627 splits into 0x18 and 0x27, giving D8 A7.
            out.push_back(static_cast<char>(0xC0 | (c >> 6)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else if (c < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (c >> 12)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (c >> 18)));
            out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
    return out;
}

}  // namespace engine::text
