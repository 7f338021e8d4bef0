// The failure of reading a JSON text; its message names the kind and place, never the input.
#pragma once

#include <stdexcept>

namespace engine::json {

/// "JSON parse error at byte N" or "JSON type error: ...". Records carry passwords and session
/// tokens, so no part of the text being read ever appears in what().
struct JsonError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

}  // namespace engine::json
