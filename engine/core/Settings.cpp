// Settings file reading with compiled-in defaults at every call site.
#include "engine/core/Settings.h"

#include <fstream>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/json/ParseLimits.h"

namespace engine {

Settings& Settings::Current() {
    static Settings settings;
    return settings;
}

void Settings::Clear() { values_ = nlohmann::json::object(); }

void Settings::Load(const std::filesystem::path& file) {
    Clear();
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
    const auto it = values_.find(std::string(key));
    return it == values_.end() ? nullptr : &*it;
}

bool Settings::Has(std::string_view key) const { return Find(key) != nullptr; }

std::string Settings::GetString(std::string_view key, std::string_view fallback) const {
    const auto* v = Find(key);
    return v && v->is_string() ? v->get<std::string>() : std::string(fallback);
}

int Settings::GetInt(std::string_view key, int fallback) const {
    const auto* v = Find(key);
    return v && v->is_number_integer() ? v->get<int>() : fallback;
}

double Settings::GetDouble(std::string_view key, double fallback) const {
    const auto* v = Find(key);
    return v && v->is_number() ? v->get<double>() : fallback;
}

bool Settings::GetBool(std::string_view key, bool fallback) const {
    const auto* v = Find(key);
    return v && v->is_boolean() ? v->get<bool>() : fallback;
}

void Settings::Set(std::string_view key, nlohmann::json value) {
    values_[std::string(key)] = std::move(value);
}

}  // namespace engine
