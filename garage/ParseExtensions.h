// Number readers for the texts of the server's car tables: the same form on every device,
// whatever its language settings, so the decimal separator is always a point.
#pragma once

#include <optional>
#include <string_view>

namespace ParseExtensions {

/// Blanks around, an optional sign, digits; none for anything else or outside int.
std::optional<int> TryToInt(std::string_view text);

/// Blanks around, an optional sign, digits with at most one point, an optional exponent
/// ("1.5", "-.25", "3e2", " 7 "). None for anything else, for "1,5", and for a value that is
/// not finite ("NaN", "Infinity", 1e39): such a value would break the physics.
std::optional<float> TryToFloat(std::string_view text);

}  // namespace ParseExtensions
