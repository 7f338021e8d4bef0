// Key-value preferences in one SQLite file: reads from memory, writes committed in batches by Save.
#pragma once

#include <cstddef>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "engine/storage/Sqlite.h"
#include "engine/storage/StorageError.h"

namespace engine {

/// Typed preference values keyed by arbitrary UTF-8 text. Every value is read into memory at
/// open; Set and Delete change memory at once and reach the file on Save() (or, at the latest,
/// when the object is destroyed). Not thread-safe: use it from one thread.
class Preferences {
public:
    /// Opens the file, creating it when missing, and checks its integrity. A file that is
    /// damaged or not a database is moved aside (the same name plus ".damaged-" and the UTC
    /// time) and a fresh store starts, with one error line naming both files. Throws
    /// StorageError when the file cannot be opened at all (a missing folder, no rights).
    explicit Preferences(std::filesystem::path file);
    /// Commits anything still pending; a failure is reported on the engine log.
    ~Preferences();
    Preferences(const Preferences&) = delete;
    Preferences& operator=(const Preferences&) = delete;

    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);

    /// The stored value, or fallback when the key is missing or holds another type.
    int GetInt(std::string_view key, int fallback = 0) const;
    float GetFloat(std::string_view key, float fallback = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view fallback = {}) const;

    /// True for a key holding any value, an empty string included.
    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    /// Commits every pending change in one transaction; on disk when it returns true. On a
    /// failure the file keeps its last committed state and the changes stay pending (and
    /// readable) for the next save; only the first failure of a run of failures is logged.
    bool Save();
    /// Number of explicit Save() calls that completed; the destructor's commit is not counted.
    std::size_t SaveCount() const { return saveCount_; }
    const std::filesystem::path& File() const { return file_; }

private:
    using Value = std::variant<int, float, std::string>;
    /// A pending change per key: the new value, or nullopt for a deletion.
    using PendingMap = std::map<std::string, std::optional<Value>, std::less<>>;

    void Open();
    void CheckIntegrity();
    void Load();
    void Commit();
    void Put(std::string_view key, Value value);
    const Value* Find(std::string_view key) const;
    template <typename T>
    T Get(std::string_view key, T fallback) const;

    std::filesystem::path file_;
    std::optional<SqliteDatabase> db_;
    std::map<std::string, Value, std::less<>> values_;
    PendingMap pending_;
    bool clearPending_ = false;  // DeleteAll() ran since the last commit
    std::size_t saveCount_ = 0;
    bool saveFailing_ = false;  // the last save failed and was reported
};

}  // namespace engine
