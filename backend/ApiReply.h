// Reading backend replies: a JSON tree where a missing key reads as empty text, 0 or false, and
// the text forms the backend's codes are compared in.
#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

/// A parsed reply; no value when the body was empty, not JSON or not a JSON object.
using ApiJson = nlohmann::ordered_json;
using ApiReplyObject = std::optional<ApiJson>;

class ApiReply {
public:
    ApiReply() = delete;

    /// The body as a reply object; never throws.
    static ApiReplyObject Parse(std::string_view body);
    /// The value under `key`, or null when the key is missing.
    static const ApiJson& Node(const ApiJson& reply, std::string_view key);
    static bool Has(const ApiJson& reply, std::string_view key);
    /// A string's value, or the JSON text of any other value; empty for null.
    static std::string Text(const ApiJson& node);
    /// The text with every double-quote character removed.
    static std::string QuotesRemoved(std::string_view text);
    /// Text(node) without its quote characters.
    static std::string CodeText(const ApiJson& node) { return QuotesRemoved(Text(node)); }
    /// A whole number, from a number (truncated) or a numeric text; 0 otherwise.
    static std::int64_t Int64(const ApiJson& node);
    /// Exactly a whole number (a number or its text); throws std::invalid_argument otherwise.
    static int RequireInt(const ApiJson& node);
    /// Letter-case-insensitive comparison of ASCII text.
    static bool EqualsIgnoringCase(std::string_view a, std::string_view b);
};
