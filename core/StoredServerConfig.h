// One kept piece of the server's tuning: a record list or a number, encrypted under its key.
#pragma once

#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/DataManager.h"
#include "engine/core/Log.h"

namespace DataSaving {

/// A list kept as the JSON text {"Items":[...]} the backend sends.
template <typename T>
struct StoredConfigList {
    std::string_view key;
    std::string_view errorText;  ///< error line prefix when the kept text cannot be read

    /// Stores the text as given; an empty text fails in the cipher and stores nothing.
    void Save(std::string_view json) const { DataManager::SaveStringData(key, json, true); }
    bool Has() const { return DataManager::HasData(key); }
    /// Empty when missing; none, with the error line, when the kept text cannot be read.
    std::optional<std::vector<T>> Get() const {
        try {
            return DataManager::LoadCustomeArrayData<T>(key, true);
        } catch (const std::exception& e) {
            engine::Log::Error(std::string(errorText) + e.what());
            return std::nullopt;
        }
    }
};

/// A whole number; 10 when missing.
struct StoredConfigNumber {
    static constexpr int MissingValue = 10;
    std::string_view key;

    void Save(int value) const { DataManager::SaveIntData(key, value, true); }
    bool Has() const { return DataManager::HasData(key); }
    int Get() const { return DataManager::LoadIntData(key, true, MissingValue); }
};

}  // namespace DataSaving
