// Reply reading rules of the backend client.
#include "backend/ApiReply.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "engine/json/NumberText.h"

namespace {

// Node returns a reference, so a missing key needs a null value that outlives the call. This
// static one is shared by all such lookups.
const ApiJson& NullNode() {
    static const ApiJson null;
    return null;
}

// Takes an optional sign followed by digits only; "+", " 12" and "1.5" give no value.
std::optional<std::int64_t> ParseWhole(std::string_view text) {
    if (text.empty()) return std::nullopt;
    std::size_t start = text.front() == '-' || text.front() == '+' ? 1 : 0;
    if (start == text.size()) return std::nullopt;
    std::int64_t value = 0;
    for (std::size_t i = start; i < text.size(); ++i) {
        if (!std::isdigit(static_cast<unsigned char>(text[i]))) return std::nullopt;
        const int digit = text[i] - '0';
        // Tests before multiplying, since signed overflow is undefined. With value at
        // 922337203685477580, a next digit of 7 still fits, while 8 lowers the limit to
        // 922337203685477579 and is refused.
        if (value > (std::numeric_limits<std::int64_t>::max() - digit) / 10) return std::nullopt;
        value = value * 10 + digit;
    }
    return text.front() == '-' ? -value : value;
}

}  // namespace

ApiReplyObject ApiReply::Parse(std::string_view body) {
    std::optional<ApiJson> parsed = engine::json::TryParseWithin<ApiJson>(body, kLimits);
    if (!parsed || !parsed->is_object()) return std::nullopt;
    return parsed;
}

std::optional<std::string> ApiReply::Refusal(std::string_view body) {
    const auto violation = engine::json::LimitViolation(body, kLimits);
    if (!violation) return std::nullopt;
    return "JSON " + *violation;
}

ApiJson ApiReply::ParseInner(std::string_view text) {
    return engine::json::ParseWithin<ApiJson>(text, kLimits);
}

// The result refers into reply, which must outlive it. Lookups can be nested without checks,
// because a missing outer key gives null and null has no keys.
const ApiJson& ApiReply::Node(const ApiJson& reply, std::string_view key) {
    if (!reply.is_object()) return NullNode();
    const auto it = reply.find(key);
    return it == reply.end() ? NullNode() : *it;
}

bool ApiReply::Has(const ApiJson& reply, std::string_view key) {
    return reply.is_object() && reply.contains(key);
}

std::string ApiReply::Text(const ApiJson& node) {
    if (node.is_null()) return {};
    if (node.is_string()) return node.get<std::string>();
    // By default dump throws on invalid UTF-8; the replace handler substitutes such bytes instead.
    return node.dump(-1, ' ', false, ApiJson::error_handler_t::replace);
}

std::string ApiReply::QuotesRemoved(std::string_view text) {
    std::string out(text);
    std::erase(out, '"');
    return out;
}

std::int64_t ApiReply::Int64(const ApiJson& node) {
    if (node.is_number_integer()) return node.get<std::int64_t>();
    if (node.is_number_float()) {
        const double value = node.get<double>();
        // Converting a double outside the 64-bit range is undefined, and 9.0e18 lies just below
        // that limit of about 9.22e18. Within it, 12.9 becomes 12, whereas the text "12.9" gives
        // 0.
        if (!std::isfinite(value) || std::abs(value) > 9.0e18) return 0;
        return static_cast<std::int64_t>(value);
    }
    if (node.is_string()) return ParseWhole(QuotesRemoved(node.get<std::string>())).value_or(0);
    return 0;
}

// Stricter than Int64: even the number 12.0 throws, because it is stored as a floating-point
// value.
int ApiReply::RequireInt(const ApiJson& node) {
    if (node.is_number_integer() && std::in_range<int>(node.get<std::int64_t>()))
        return static_cast<int>(node.get<std::int64_t>());
    if (node.is_string()) {
        if (const auto value = engine::json::ParseInt(QuotesRemoved(node.get<std::string>())))
            return *value;
    }
    throw std::invalid_argument("value is not a whole number");
}

bool ApiReply::EqualsIgnoringCase(std::string_view a, std::string_view b) {
    return std::ranges::equal(
        a, b, [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
}
