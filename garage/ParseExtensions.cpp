// Number readers of the server's car tables.
#include "garage/ParseExtensions.h"

#include <cctype>
#include <charconv>
#include <cmath>

#include "engine/text/Trim.h"

namespace ParseExtensions {
namespace {

/// The text without a leading '+', which from_chars does not take; a '-' stays.
std::string_view WithoutPlus(std::string_view text) {
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    return text;
}

bool Digit(char c) { return c >= '0' && c <= '9'; }

/// Digits with at most one point (at least one digit), then an optional exponent.
bool DecimalForm(std::string_view text) {
    std::size_t i = 0;
    int digits = 0;
    bool point = false;
    for (; i < text.size(); ++i) {
        if (Digit(text[i])) {
            ++digits;
        } else if (text[i] == '.' && !point) {
            point = true;
        } else {
            break;
        }
    }
    if (digits == 0) return false;
    if (i == text.size()) return true;
    if (text[i] != 'e' && text[i] != 'E') return false;
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    if (i == text.size()) return false;
    for (; i < text.size(); ++i)
        if (!Digit(text[i])) return false;
    return true;
}

template <typename T>
std::optional<T> FromChars(std::string_view text) {
    T value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

/// The text after one optional sign.
std::string_view Unsigned(std::string_view text) {
    return !text.empty() && (text.front() == '+' || text.front() == '-') ? text.substr(1) : text;
}

}  // namespace

std::optional<int> TryToInt(std::string_view text) {
    text = engine::text::TrimBlanks(text);
    const std::string_view digits = Unsigned(text);
    if (digits.empty() || !Digit(digits.front())) return std::nullopt;
    return FromChars<int>(WithoutPlus(text));
}

std::optional<float> TryToFloat(std::string_view text) {
    text = engine::text::TrimBlanks(text);
    if (!DecimalForm(Unsigned(text))) return std::nullopt;
    const std::optional<float> value = FromChars<float>(WithoutPlus(text));
    if (!value || !std::isfinite(*value)) return std::nullopt;
    return value;
}

}  // namespace ParseExtensions
