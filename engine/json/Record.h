// Plain records to and from JSON text: JADDE_RECORD lists a struct's fields, which are then
// written by name in declaration order and read back leniently (unknown keys ignored, missing
// fields keep their defaults) but strictly typed.
#pragma once

#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/json/JsonError.h"
#include "engine/json/NumberText.h"

namespace engine::json {
namespace detail {

template <class J>
concept JsonTree = std::same_as<J, nlohmann::json> || std::same_as<J, nlohmann::ordered_json>;

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

/// A struct that JADDE_RECORD has described.
template <class T>
concept Record = requires(nlohmann::ordered_json& j, const T& value) {
    JaddeWriteFields(j, value);
};

template <class T>
inline constexpr bool kUnsupported = false;

[[noreturn]] void ThrowTypeError(std::string_view field, std::string_view expected);
[[noreturn]] void ThrowRangeError(std::string_view field);
/// The float as the double its 7-digit text denotes, so that 0.3f is written as 0.3.
double FloatForJson(float value);

nlohmann::ordered_json ParseObject(std::string_view text);
std::string Dump(const nlohmann::ordered_json& tree);

template <class T, JsonTree J>
T ReadInteger(const J& j, std::string_view field) {
    if (!j.is_number()) ThrowTypeError(field, "number");
    if (j.is_number_float()) ThrowTypeError(field, "integer");
    if (j.is_number_unsigned()) {
        const auto number = j.template get<std::uint64_t>();
        if (!std::in_range<T>(number)) ThrowRangeError(field);
        return static_cast<T>(number);
    }
    const auto number = j.template get<std::int64_t>();
    if (!std::in_range<T>(number)) ThrowRangeError(field);
    return static_cast<T>(number);
}

template <JsonTree J, class T>
void WriteValue(J& j, const T& value) {
    if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, std::string>) {
        j = value;
    } else if constexpr (std::is_enum_v<T>) {
        WriteValue(j, static_cast<std::underlying_type_t<T>>(value));
    } else if constexpr (std::is_integral_v<T> && std::is_signed_v<T>) {
        j = static_cast<std::int64_t>(value);
    } else if constexpr (std::is_integral_v<T>) {
        j = static_cast<std::uint64_t>(value);
    } else if constexpr (std::is_same_v<T, float> || std::is_same_v<T, double>) {
        // JSON has no NaN or infinity: such values are written as null.
        if (!std::isfinite(value)) {
            j = nullptr;
        } else if constexpr (std::is_same_v<T, float>) {
            j = FloatForJson(value);
        } else {
            j = value;
        }
    } else if constexpr (IsOptional<T>::value) {
        if (value) {
            WriteValue(j, *value);
        } else {
            j = nullptr;
        }
    } else if constexpr (IsVector<T>::value) {
        j = J::array();
        for (const typename T::value_type& element : value) {
            J item;
            WriteValue(item, element);
            j.push_back(std::move(item));
        }
    } else if constexpr (Record<T>) {
        j = J::object();
        JaddeWriteFields(j, value);
    } else {
        static_assert(kUnsupported<T>, "type not supported in a JSON record");
    }
}

template <JsonTree J, class T>
void ReadValue(const J& j, T& out, std::string_view field) {
    if constexpr (std::is_same_v<T, bool>) {
        if (!j.is_boolean()) ThrowTypeError(field, "boolean");
        out = j.template get<bool>();
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!j.is_string()) ThrowTypeError(field, "string");
        out = j.template get_ref<const std::string&>();
    } else if constexpr (std::is_enum_v<T>) {
        out = static_cast<T>(ReadInteger<std::underlying_type_t<T>>(j, field));
    } else if constexpr (std::is_integral_v<T>) {
        out = ReadInteger<T>(j, field);
    } else if constexpr (std::is_same_v<T, float> || std::is_same_v<T, double>) {
        // null is how a NaN or infinity was written; the field keeps its default.
        if (j.is_null()) return;
        if (!j.is_number()) ThrowTypeError(field, "number");
        const auto number = j.template get<double>();
        if (std::abs(number) > std::numeric_limits<T>::max()) ThrowRangeError(field);
        out = static_cast<T>(number);
    } else if constexpr (IsOptional<T>::value) {
        if (j.is_null()) {
            out.reset();
        } else {
            typename T::value_type value{};
            ReadValue(j, value, field);
            out = std::move(value);
        }
    } else if constexpr (IsVector<T>::value) {
        if (!j.is_array()) ThrowTypeError(field, "array");
        out.clear();
        for (const J& item : j) {
            typename T::value_type element{};
            ReadValue(item, element, field);
            out.push_back(std::move(element));
        }
    } else if constexpr (Record<T>) {
        if (!j.is_object()) ThrowTypeError(field, "object");
        JaddeReadFields(j, out);
    } else {
        static_assert(kUnsupported<T>, "type not supported in a JSON record");
    }
}

template <JsonTree J, class T>
void WriteField(J& object, const char* name, const T& value) {
    J item;
    WriteValue(item, value);
    object[name] = std::move(item);
}

template <JsonTree J, class T>
void ReadField(const J& object, const char* name, T& out) {
    if (const auto it = object.find(name); it != object.end()) ReadValue(*it, out, name);
}

}  // namespace detail

/// The record (or any supported value) as compact JSON: no whitespace, fields in declaration
/// order, non-ASCII as raw UTF-8, invalid UTF-8 replaced by U+FFFD.
template <class T>
std::string ToJson(const T& value) {
    nlohmann::ordered_json tree;
    detail::WriteValue(tree, value);
    return detail::Dump(tree);
}

/// Reads a record from text whose top level must be an object. Throws JsonError.
template <detail::Record T>
T FromJson(std::string_view text) {
    const nlohmann::ordered_json tree = detail::ParseObject(text);
    T value{};
    JaddeReadFields(tree, value);
    return value;
}

/// A JSON tree of any shape for texts read by hand; nullopt on any parse error. Never throws.
std::optional<nlohmann::json> TryParse(std::string_view text);

}  // namespace engine::json

// Expands macro(field) for every argument: each JADDE_DETAIL_EXPANDn level rescans four times
// the one below, which allows a few hundred fields.
#define JADDE_DETAIL_PARENS ()
#define JADDE_DETAIL_EXPAND(...) JADDE_DETAIL_EXPAND4(JADDE_DETAIL_EXPAND4(__VA_ARGS__))
#define JADDE_DETAIL_EXPAND4(...) \
    JADDE_DETAIL_EXPAND3(         \
        JADDE_DETAIL_EXPAND3(JADDE_DETAIL_EXPAND3(JADDE_DETAIL_EXPAND3(__VA_ARGS__))))
#define JADDE_DETAIL_EXPAND3(...) \
    JADDE_DETAIL_EXPAND2(         \
        JADDE_DETAIL_EXPAND2(JADDE_DETAIL_EXPAND2(JADDE_DETAIL_EXPAND2(__VA_ARGS__))))
#define JADDE_DETAIL_EXPAND2(...) \
    JADDE_DETAIL_EXPAND1(         \
        JADDE_DETAIL_EXPAND1(JADDE_DETAIL_EXPAND1(JADDE_DETAIL_EXPAND1(__VA_ARGS__))))
#define JADDE_DETAIL_EXPAND1(...) __VA_ARGS__
#define JADDE_DETAIL_FOR_EACH(macro, ...) \
    __VA_OPT__(JADDE_DETAIL_EXPAND(JADDE_DETAIL_FOR_EACH_STEP(macro, __VA_ARGS__)))
#define JADDE_DETAIL_FOR_EACH_STEP(macro, field, ...) \
    macro(field) __VA_OPT__(JADDE_DETAIL_FOR_EACH_AGAIN JADDE_DETAIL_PARENS(macro, __VA_ARGS__))
#define JADDE_DETAIL_FOR_EACH_AGAIN() JADDE_DETAIL_FOR_EACH_STEP

#define JADDE_DETAIL_WRITE_FIELD(field) \
    ::engine::json::detail::WriteField(jaddeJson, #field, jaddeRecord.field);
#define JADDE_DETAIL_READ_FIELD(field) \
    ::engine::json::detail::ReadField(jaddeJson, #field, jaddeRecord.field);

/// Describes a struct's fields for JSON; place it after the struct, in the struct's namespace.
/// Also gives nlohmann's to_json/from_json, so j.get<Type>() and json(j) = value work.
#define JADDE_RECORD(Type, ...)                                            \
    template <::engine::json::detail::JsonTree JaddeJson>                  \
    void JaddeWriteFields(JaddeJson& jaddeJson, const Type& jaddeRecord) { \
        JADDE_DETAIL_FOR_EACH(JADDE_DETAIL_WRITE_FIELD, __VA_ARGS__)       \
    }                                                                      \
    template <::engine::json::detail::JsonTree JaddeJson>                  \
    void JaddeReadFields(const JaddeJson& jaddeJson, Type& jaddeRecord) {  \
        JADDE_DETAIL_FOR_EACH(JADDE_DETAIL_READ_FIELD, __VA_ARGS__)        \
    }                                                                      \
    template <::engine::json::detail::JsonTree JaddeJson>                  \
    void to_json(JaddeJson& jaddeJson, const Type& jaddeRecord) {          \
        ::engine::json::detail::WriteValue(jaddeJson, jaddeRecord);        \
    }                                                                      \
    template <::engine::json::detail::JsonTree JaddeJson>                  \
    void from_json(const JaddeJson& jaddeJson, Type& jaddeRecord) {        \
        ::engine::json::detail::ReadValue(jaddeJson, jaddeRecord, #Type);  \
    }
