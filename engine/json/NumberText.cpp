// Float and integer text through std::to_chars / std::from_chars, which never consult the locale.
#include "engine/json/NumberText.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <system_error>

namespace engine::json {
namespace {

constexpr int kSignificantDigits = 7;
// Fixed notation for decimal exponents in [-4, 6]; scientific outside, as the "G" format does.
constexpr int kSmallestFixedExponent = -4;

std::string_view StripTrailingZeros(std::string_view digits) {
    if (digits.find('.') == std::string_view::npos) return digits;
    digits.remove_suffix(digits.size() - 1 - digits.find_last_not_of('0'));
    if (digits.back() == '.') digits.remove_suffix(1);
    return digits;
}

struct SignedText {
    bool negative;
    std::string_view rest;  // the text after the sign
};

SignedText SplitSign(std::string_view text) {
    if (text.empty() || (text.front() != '+' && text.front() != '-')) return {false, text};
    return {text.front() == '-', text.substr(1)};
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

template <typename T>
std::optional<T> ParseWhole(std::string_view text) {
    // from_chars takes '-' but not '+', and for floats also "inf" and "nan": only a digit or '.'
    // may follow the sign here.
    const auto [negative, rest] = SplitSign(text);
    if (rest.empty() || !(IsDigit(rest.front()) || rest.front() == '.')) return std::nullopt;
    if (!negative) text = rest;
    T value{};
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || stop != end) return std::nullopt;
    return value;
}

}  // namespace

std::string FormatFloat(float value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";

    char buffer[64];
    // Rounded to 7 significant digits first: the rounded value's exponent picks the notation.
    const auto scientific = std::to_chars(buffer, buffer + sizeof buffer, value,
                                          std::chars_format::scientific, kSignificantDigits - 1);
    const std::string_view text(buffer, scientific.ptr);
    const std::size_t e = text.find('e');
    const char* exponentText = text.data() + e + 1;
    if (*exponentText == '+') ++exponentText;
    int exponent = 0;
    std::from_chars(exponentText, scientific.ptr, exponent);

    if (exponent >= kSmallestFixedExponent && exponent < kSignificantDigits) {
        const auto fixed =
            std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed,
                          kSignificantDigits - 1 - exponent);
        return std::string(StripTrailingZeros(std::string_view(buffer, fixed.ptr)));
    }
    std::string result(StripTrailingZeros(text.substr(0, e)));
    result += exponent < 0 ? "E-" : "E+";
    const int magnitude = std::abs(exponent);
    if (magnitude < 10) result += '0';
    result += std::to_string(magnitude);
    return result;
}

std::optional<float> ParseFloat(std::string_view text) {
    if (text == "NaN") return std::numeric_limits<float>::quiet_NaN();
    if (const auto [negative, rest] = SplitSign(text); rest == "Infinity") {
        return negative ? -std::numeric_limits<float>::infinity()
                        : std::numeric_limits<float>::infinity();
    }
    return ParseWhole<float>(text);
}

std::optional<int> ParseInt(std::string_view text) { return ParseWhole<int>(text); }

}  // namespace engine::json
