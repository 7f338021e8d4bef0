// UTF-8 to code points and back, for editing and measuring text by character.
#pragma once

#include <string>
#include <string_view>

namespace engine::ui {

/// Code points of UTF-8 text; a malformed sequence becomes U+FFFD.
std::u32string DecodeUtf8(std::string_view text);
std::string EncodeUtf8(std::u32string_view codePoints);

}  // namespace engine::ui
