// UTF-8 decoding and encoding.
#include "engine/core/Utf8.h"

namespace engine {
namespace {

// Converts between UTF-8 bytes and code points without rejecting input: malformed parts become the
// replacement character. DecodeUtf8 asks ReadLead for a sequence's length, first bits and
// permitted second byte, then gathers the continuation bytes. EncodeUtf8 replaces values that have
// no UTF-8 form before Append picks one to four bytes by size.
constexpr char32_t kReplacement = 0xFFFD;

struct Lead {
    int length;  // bytes of the whole sequence; 0 when the byte cannot start one
    char32_t bits;
    unsigned char secondMin;  // range of the byte after the lead, which rules out overlong
    unsigned char secondMax;  // forms, surrogates and values past U+10FFFF
};

Lead ReadLead(unsigned char b) {
    if (b < 0x80) return {1, b, 0, 0};
    // C0 and C1 could only start overlong forms of ASCII, so they fall through to length 0, as do
    // stray continuation bytes and F5 to FF.
    if (b >= 0xC2 && b <= 0xDF) return {2, b & 0x1Fu, 0x80, 0xBF};
    if (b == 0xE0) return {3, b & 0x0Fu, 0xA0, 0xBF};
    if (b == 0xED) return {3, b & 0x0Fu, 0x80, 0x9F};
    if (b >= 0xE1 && b <= 0xEF) return {3, b & 0x0Fu, 0x80, 0xBF};
    if (b == 0xF0) return {4, b & 0x07u, 0x90, 0xBF};
    if (b == 0xF4) return {4, b & 0x07u, 0x80, 0x8F};
    if (b >= 0xF1 && b <= 0xF3) return {4, b & 0x07u, 0x80, 0xBF};
    return {0, 0, 0, 0};
}

void Append(std::string& out, char32_t c) {
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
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

}  // namespace

std::u32string DecodeUtf8(std::string_view utf8) {
    std::u32string out;
    out.reserve(utf8.size());
    std::size_t i = 0;
    while (i < utf8.size()) {
        const Lead lead = ReadLead(static_cast<unsigned char>(utf8[i]));
        ++i;
        if (lead.length == 0) {
            out.push_back(kReplacement);
            continue;
        }
        char32_t c = lead.bits;
        int read = 1;
        while (read < lead.length && i < utf8.size()) {
            const auto next = static_cast<unsigned char>(utf8[i]);
            const unsigned char low = read == 1 ? lead.secondMin : 0x80;
            const unsigned char high = read == 1 ? lead.secondMax : 0xBF;
            // The offending byte is not consumed, so the outer loop tries it as a new lead: E2 82
            // 41 decodes to U+FFFD and then 'A'.
            if (next < low || next > high) break;
            // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
            c = (c << 6) | (next & 0x3Fu);
            ++read;
            ++i;
        }
        // A sequence cut off by the end of the input also arrives here short and yields a single
        // replacement.
        out.push_back(read == lead.length ? c : kReplacement);
    }
    return out;
}

std::string EncodeUtf8(std::u32string_view text) {
    std::string out;
    out.reserve(text.size() * 2);
    for (char32_t c : text) {
        if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = kReplacement;
        Append(out, c);
    }
    return out;
}

}  // namespace engine
