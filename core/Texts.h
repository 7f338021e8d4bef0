// The texts the game shows, read at start from the keyed table (data/texts/fa.json).
#pragma once

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>

#include "core/TextKeys.h"

class Texts {
public:
    /// Reads the table; it must hold every key of text_keys::kAll and no other. Throws
    /// engine::data::DataFileError ("fa.json: /loss_head: missing") and keeps the table loaded
    /// before, if any.
    static void Load(const std::filesystem::path& file);
    /// As Load, for a text; `source` names it in errors.
    static void LoadFromText(std::string_view text, std::string source);

    /// The text of `key`. Throws std::logic_error when no table was loaded.
    static const std::string& Get(TextKey key);
    /// The text of `key` with "{0}", "{1}", ... replaced by the numbers, written plainly.
    static std::string Filled(TextKey key, std::initializer_list<std::int64_t> numbers);
    /// The text of `key` with "{0}" replaced by `value` (an address, a number as typed).
    static std::string FilledWith(TextKey key, std::string_view value);
    /// For keys read from data files (the screens): the text of a declared key, or nullptr.
    static const std::string* Find(std::string_view key);
};
