// Letter-case-blind prefix test of the URL schemes the remote assets look at.
#pragma once

#include <algorithm>
#include <cctype>
#include <string_view>

/// Whether `text` begins with `prefix` (written in lower case), whatever the case of `text`.
inline bool StartsWithLetters(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
               return a == std::tolower(static_cast<unsigned char>(b));
           });
}
