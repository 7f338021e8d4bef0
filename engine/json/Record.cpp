// JSON text in and out for records, with error messages that never quote the input.
#include "engine/json/Record.h"

#include <charconv>

namespace engine::json {
namespace detail {

void ThrowTypeError(std::string_view field, std::string_view expected) {
    throw JsonError("JSON type error: field '" + std::string(field) + "' must be " +
                    std::string(expected));
}

void ThrowRangeError(std::string_view field) {
    throw JsonError("JSON type error: field '" + std::string(field) + "' is out of range");
}

double FloatForJson(float value) {
    const std::string text = FormatFloat(value);
    double result = 0.0;
    std::from_chars(text.data(), text.data() + text.size(), result);
    return result;
}

nlohmann::ordered_json ParseObject(std::string_view text) {
    nlohmann::ordered_json tree;
    try {
        tree = nlohmann::ordered_json::parse(text.begin(), text.end());
    } catch (const nlohmann::ordered_json::parse_error& e) {
        // e.what() quotes the text near the error ("last read: ..."): only the position is kept.
        throw JsonError("JSON parse error at byte " + std::to_string(e.byte));
    } catch (const nlohmann::ordered_json::exception&) {
        // A number too large for a double; its message would quote it.
        throw JsonError("JSON parse error: number out of range");
    }
    if (!tree.is_object()) throw JsonError("JSON type error: top level must be object");
    return tree;
}

std::string Dump(const nlohmann::ordered_json& tree) {
    return tree.dump(-1, ' ', /*ensure_ascii=*/false,
                     nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace detail

std::optional<nlohmann::json> TryParse(std::string_view text) {
    nlohmann::json tree =
        nlohmann::json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
    if (tree.is_discarded()) return std::nullopt;
    return tree;
}

}  // namespace engine::json
