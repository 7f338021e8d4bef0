// UTF-8 to code points and back; malformed bytes read as U+FFFD rather than failing.
#pragma once

#include <string>
#include <string_view>

namespace engine::text {

/// Code points of `utf8`; every malformed or truncated sequence becomes one U+FFFD.
std::u32string DecodeUtf8(std::string_view utf8);
/// UTF-8 of `text`; code points outside Unicode become U+FFFD.
std::string EncodeUtf8(std::u32string_view text);

}  // namespace engine::text
