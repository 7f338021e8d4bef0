// Locale-independent number text: 7-digit general float form and strict whole-text parsing.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine::json {

/// General form with 7 significant digits, trailing zeros dropped, '.' as separator whatever the
/// locale: 0.1f -> "0.1", 1234567.0f -> "1234567", 12345678.0f -> "1.234568E+07",
/// NaN -> "NaN", infinities -> "Infinity" / "-Infinity".
std::string FormatFloat(float value);

/// The whole text as a float: optional sign, digits, '.', exponent, or one of FormatFloat's
/// "NaN" / "Infinity" / "-Infinity". nullopt for anything else, including out-of-range values.
std::optional<float> ParseFloat(std::string_view text);

/// The whole text as an int with optional sign; nullopt on overflow or trailing characters.
std::optional<int> ParseInt(std::string_view text);

}  // namespace engine::json
