// The settings file: every value that must not be built into the code (cipher parts, backend
// host, extra CA file, SDK keys, store links, contact address). Each caller passes the compiled-in
// default; the file, when present, overrides it.
#pragma once

#include <filesystem>
#include <set>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

class Settings {
public:
    /// The process-wide settings, loaded by the engine at start.
    static Settings& Current();

    /// Reads a JSON object of key/value pairs. A missing file leaves only the defaults; a damaged
    /// one is reported on the engine log (without its content) and also leaves only the defaults.
    /// A value of the wrong type for its getter is warned about once, naming the key and the
    /// type, and the getter returns the caller's default.
    void Load(const std::filesystem::path& file);
    void Clear();

    std::string GetString(std::string_view key, std::string_view fallback) const;
    int GetInt(std::string_view key, int fallback) const;
    double GetDouble(std::string_view key, double fallback) const;
    bool GetBool(std::string_view key, bool fallback) const;
    bool Has(std::string_view key) const;

    /// Overrides one value in memory (tests, command-line options).
    void Set(std::string_view key, nlohmann::json value);

private:
    const nlohmann::json* Find(std::string_view key) const;
    /// The value when it fits, else null (a present value that does not fit is warned about).
    const nlohmann::json* FindTyped(std::string_view key, bool (*fits)(const nlohmann::json&),
                                    std::string_view expected) const;
    nlohmann::json values_ = nlohmann::json::object();
    std::string fileName_ = "settings.json";
    mutable std::set<std::string, std::less<>> warned_;
};

}  // namespace engine
