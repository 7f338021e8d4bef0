// Settings file reading with compiled-in defaults at every call site.
#include "engine/core/Settings.h"

#include <cstdint>
#include <fstream>
#include <sstream>
#include <utility>

#include "engine/core/Log.h"
#include "engine/json/ParseLimits.h"

namespace engine {

// Holds one JSON object of key/value pairs and answers typed lookups from it. Load replaces the
// whole object, or leaves it empty on failure. Each typed getter hands a type test to FindTyped,
// which returns null for an absent or unfit value, and the getter then falls back to its caller's
// default.
Settings& Settings::Current() {
    static Settings settings;
    return settings;
}

void Settings::Clear() {
    values_ = nlohmann::json::object();
    warned_.clear();
}

void Settings::Load(const std::filesystem::path& file) {
    // Clearing first means that each early return below leaves an empty object; values put in
    // earlier through Set are dropped too.
    Clear();
    fileName_ = file.filename().string();
    std::ifstream in(file, std::ios::binary);
    if (!in) return;
    std::stringstream text;
    text << in.rdbuf();
    const std::string content = text.str();
    if (const auto violation = json::LimitViolation(content)) {
        Log::Error("Settings: " + file.string() + " is JSON " + *violation +
                   "; using built-in defaults");
        return;
    }
    std::optional<nlohmann::json> parsed = json::TryParseWithin(content);
    if (!parsed || !parsed->is_object()) {
        Log::Error("Settings: " + file.string() + " is not a JSON object; using built-in defaults");
        return;
    }
    values_ = std::move(*parsed);
}

const nlohmann::json* Settings::Find(std::string_view key) const {
    // The result points into values_, so it must not be kept across a Load or Clear.
    const auto it = values_.find(std::string(key));
    return it == values_.end() ? nullptr : &*it;
}

const nlohmann::json* Settings::FindTyped(std::string_view key, bool (*fits)(const nlohmann::json&),
                                          std::string_view expected) const {
    const nlohmann::json* value = Find(key);
    // An absent key returns null here without a warning, since leaving a setting out is normal.
    if (!value || fits(*value)) return value;
    // Once per key and load: the callers read some values every frame.
    if (warned_.emplace(key).second)
        Log::Warning(fileName_ + ": " + std::string(key) + " must be " + std::string(expected) +
                     "; using the default");
    return nullptr;
}

bool Settings::Has(std::string_view key) const { return Find(key) != nullptr; }

std::string Settings::GetString(std::string_view key, std::string_view fallback) const {
    const auto* v = FindTyped(key, [](const nlohmann::json& j) { return j.is_string(); }, "a text");
    return v ? v->get<std::string>() : std::string(fallback);
}

int Settings::GetInt(std::string_view key, int fallback) const {
    const auto* v = FindTyped(
        key,
        [](const nlohmann::json& j) {
            // A number written as 5.0 is held as a floating-point value and refused, although it
            // is whole.
            return (j.is_number_unsigned() && std::in_range<int>(j.get<std::uint64_t>())) ||
                   (j.is_number_integer() && std::in_range<int>(j.get<std::int64_t>()));
        },
        "a whole number");
    return v ? v->get<int>() : fallback;
}

double Settings::GetDouble(std::string_view key, double fallback) const {
    // Integers pass this test as well, so 5 reads as 5.0.
    const auto* v = FindTyped(key, [](const nlohmann::json& j) { return j.is_number(); }, "a number");
    return v ? v->get<double>() : fallback;
}

bool Settings::GetBool(std::string_view key, bool fallback) const {
    const auto* v = FindTyped(key, [](const nlohmann::json& j) { return j.is_boolean(); }, "a boolean");
    return v ? v->get<bool>() : fallback;
}

void Settings::Set(std::string_view key, nlohmann::json value) {
    // The type is not checked here; a misfit shows only when a getter reads the key.
    values_[std::string(key)] = std::move(value);
}

}  // namespace engine
