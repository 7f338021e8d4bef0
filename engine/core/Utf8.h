// The one UTF-8 codec of the engine: text layout, measuring and editing all read characters
// through it, so a malformed byte reads the same everywhere.
#pragma once

#include <string>
#include <string_view>

namespace engine {

/// Code points of `utf8`. Each maximal ill-formed part (a bad byte, a cut-off or overlong
/// sequence, a surrogate, a value past U+10FFFF) becomes one U+FFFD, and decoding goes on at the
/// first byte that could not belong to it.
std::u32string DecodeUtf8(std::string_view utf8);
/// UTF-8 of `text`; surrogates and values past U+10FFFF become U+FFFD.
std::string EncodeUtf8(std::u32string_view text);

}  // namespace engine
