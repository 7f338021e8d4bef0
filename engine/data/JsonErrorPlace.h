// Where in a JSON text its parse fails: the JSON path of the value being read, for data-file
// errors a designer can act on ("/sounds/Hit/gain: number out of range").
#pragma once

#include <string>
#include <string_view>

#include "engine/json/ParseLimits.h"

namespace engine::data {

struct JsonErrorPlace {
    /// JSON path of the value at fault ("" for the top).
    std::string path;
    /// "number out of range", "nested deeper than 64 levels", "not valid JSON at byte 12"...
    std::string problem;
};

/// A key as one step of a JSON path: "/" and the key, with "~" and "/" escaped as JSON
/// pointers escape them.
std::string JsonPathStep(std::string_view key);

/// Scans the text without building a tree (so any depth is safe) and reports the first place
/// where it breaks `limits` or stops being JSON. A text with no fault gives an empty problem.
JsonErrorPlace FindJsonError(std::string_view text, const engine::json::ParseLimits& limits);

}  // namespace engine::data
