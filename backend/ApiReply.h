// Reading backend replies: a JSON tree where a missing key reads as empty text, 0 or false, and
// the text forms the backend's codes are compared in.
#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "engine/json/ParseLimits.h"

/// A parsed reply; no value when the body was empty, not JSON or not a JSON object.
using ApiJson = nlohmann::ordered_json;
using ApiReplyObject = std::optional<ApiJson>;

class ApiReply {
public:
    ApiReply() = delete;

    /// What every reply text and every JSON text inside one must keep to before it is parsed:
    /// nested at most 64 deep, at most 4 MB.
    static constexpr engine::json::ParseLimits kLimits{64, 4 * 1024 * 1024};

    /// The body as a reply object; never throws. A body beyond kLimits reads as no object.
    static ApiReplyObject Parse(std::string_view body);
    /// Why the body is refused unparsed ("JSON nested deeper than 64 levels"), or nothing.
    static std::optional<std::string> Refusal(std::string_view body);
    /// A JSON text carried inside a reply (a configuration's data string), within kLimits;
    /// throws engine::json::JsonError.
    static ApiJson ParseInner(std::string_view text);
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
