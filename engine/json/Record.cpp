// JSON text in and out for records, with error messages that never quote the input.
#include "engine/json/Record.h"

#include <charconv>

#include "engine/json/ParseLimits.h"

namespace engine::json {
namespace detail {

void ThrowTypeError(std::string_view field, std::string_view expected) {
    throw JsonError("JSON type error: field '" + std::string(field) + "' must be " +
                    std::string(expected));
}

void ThrowRangeError(std::string_view field) {
    throw JsonError("JSON type error: field '" + std::string(field) + "' is out of range");
}

// Widening 0.3f directly would give about 0.3000000119, which the dump would print in full. Only 7
// digits survive, so 12345678.0f becomes 12345680. WriteValue has already turned NaN and
// infinities into null.
double FloatForJson(float value) {
    const std::string text = FormatFloat(value);
    double result = 0.0;
    std::from_chars(text.data(), text.data() + text.size(), result);
    return result;
}

nlohmann::ordered_json ParseObject(std::string_view text) {
    nlohmann::ordered_json tree = ParseWithin<nlohmann::ordered_json>(text);
    // An array or a bare number also parses. Without this test it would read as a record of
    // defaults, since find on a non-object returns end().
    if (!tree.is_object()) throw JsonError("JSON type error: top level must be object");
    return tree;
}

std::string Dump(const nlohmann::ordered_json& tree) {
    // The default error handler would throw on invalid UTF-8.
    return tree.dump(-1, ' ', /*ensure_ascii=*/false,
                     nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace detail

std::optional<nlohmann::json> TryParse(std::string_view text) { return TryParseWithin(text); }

}  // namespace engine::json
