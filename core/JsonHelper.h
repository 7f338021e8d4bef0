// The JSON envelope every stored array and single value passes through: an array becomes
// {"Items":[...]} and a single value {"item":...}, so that the record mapping can carry them.
// The same texts are what the backend uploads and restores, so their form is fixed.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/json/Record.h"

/// An array in its envelope; a text without "Items" reads as no array.
template <typename T>
struct Wrapper {
    std::optional<std::vector<T>> Items;
};

/// A single value in its envelope; a text without "item" reads as no value.
template <typename T>
struct wapperNoArray {
    std::optional<T> item;
};

// Field lists of the two envelopes for the record mapping (found by argument lookup).
template <engine::json::detail::JsonTree J, typename T>
void JaddeWriteFields(J& json, const Wrapper<T>& wrapper) {
    // An absent array is written as an empty one: the stored form always holds an array.
    engine::json::detail::WriteField(json, "Items", wrapper.Items.value_or(std::vector<T>{}));
}
template <engine::json::detail::JsonTree J, typename T>
void JaddeReadFields(const J& json, Wrapper<T>& wrapper) {
    engine::json::detail::ReadField(json, "Items", wrapper.Items);
}
template <engine::json::detail::JsonTree J, typename T>
void JaddeWriteFields(J& json, const wapperNoArray<T>& wrapper) {
    engine::json::detail::WriteField(json, "item", wrapper.item.value_or(T{}));
}
template <engine::json::detail::JsonTree J, typename T>
void JaddeReadFields(const J& json, wapperNoArray<T>& wrapper) {
    engine::json::detail::ReadField(json, "item", wrapper.item);
}

class JsonHelper {
public:
    /// {"Items":[...]} of the array.
    template <typename T>
    static std::string ToJson(const std::vector<T>& array) {
        return engine::json::ToJson(Wrapper<T>{array});
    }
    /// The array of {"Items":[...]}; no array when the key is absent. Throws JsonError for a
    /// text that is not a JSON object.
    template <typename T>
    static std::optional<std::vector<T>> FromJsonArray(std::string_view json) {
        return engine::json::FromJson<Wrapper<T>>(json).Items;
    }
    /// {"item":...} of one value.
    template <typename T>
    static std::string ToJson(const T& value) {
        return engine::json::ToJson(wapperNoArray<T>{value});
    }
    /// The value of {"item":...}; no value (the type's default) when the key is absent.
    template <typename T>
    static std::optional<T> FromJson(std::string_view json) {
        return engine::json::FromJson<wapperNoArray<T>>(json).item;
    }
};
