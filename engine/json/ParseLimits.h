// Limits checked before any JSON text from outside (server replies, stored values, data files)
// becomes a tree: a tree nested thousands deep overflows the stack when it is copied or written
// back out, so depth and size are refused up front by a linear scan.
#pragma once

#include <cstddef>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "engine/json/JsonError.h"

namespace engine::json {

struct ParseLimits {
    /// Deepest nesting of arrays and objects accepted; the top-level value is depth 1.
    int maxDepth = 64;
    /// Longest text accepted, in bytes.
    std::size_t maxBytes = 16 * 1024 * 1024;
};

/// Why the text breaks the limits ("nested deeper than 64 levels", "larger than N bytes"), or
/// nothing. Brackets inside strings do not count. Never quotes the text.
std::optional<std::string> LimitViolation(std::string_view text, const ParseLimits& limits = {});

/// Parses a JSON text within the limits; throws JsonError (position or limit, never the text).
template <class J = nlohmann::json>
J ParseWithin(std::string_view text, const ParseLimits& limits = {}) {
    if (auto violation = LimitViolation(text, limits)) throw JsonError("JSON " + *violation);
    try {
        return J::parse(text.begin(), text.end());
    } catch (const typename J::parse_error& e) {
        throw JsonError("JSON parse error at byte " + std::to_string(e.byte));
    } catch (const typename J::exception&) {
        throw JsonError("JSON parse error: number out of range");
    }
}

/// As ParseWithin, but a text that breaks the limits or does not parse gives nothing.
template <class J = nlohmann::json>
std::optional<J> TryParseWithin(std::string_view text, const ParseLimits& limits = {}) {
    if (LimitViolation(text, limits)) return std::nullopt;
    J tree = J::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
    if (tree.is_discarded()) return std::nullopt;
    return tree;
}

}  // namespace engine::json
