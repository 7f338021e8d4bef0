// A thin owner of one SQLite connection and its prepared statements; failures throw StorageError.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class SqliteStatement;

/// One open connection to a database file, created when missing.
class SqliteDatabase {
public:
    explicit SqliteDatabase(const std::filesystem::path& file);
    ~SqliteDatabase();
    SqliteDatabase(const SqliteDatabase&) = delete;
    SqliteDatabase& operator=(const SqliteDatabase&) = delete;

    /// Runs constant SQL that takes no parameters (pragmas, schema, transaction control).
    void Execute(const char* sql);
    /// Runs constant SQL and swallows any failure; for cleanup on an error path.
    void ExecuteQuietly(const char* sql) noexcept;
    SqliteStatement Prepare(const char* sql);

    /// Throws StorageError naming the failed step and SQLite's reason; StorageDamaged when the
    /// file is corrupt or not a database.
    [[noreturn]] void Fail(std::string_view step) const;

private:
    sqlite3* db_ = nullptr;
};

/// A prepared statement; parameters are bound by 1-based index, never spliced into the SQL text.
class SqliteStatement {
public:
    SqliteStatement(SqliteDatabase& owner, sqlite3_stmt* statement);
    ~SqliteStatement();
    SqliteStatement(SqliteStatement&& other) noexcept;
    SqliteStatement& operator=(SqliteStatement&&) = delete;
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    void Bind(int index, std::int64_t value);
    void Bind(int index, std::string_view text);
    /// Advances one row: true while a row is available, false when done.
    bool Step();
    /// Clears bindings and rewinds so the statement can run again.
    void Reset();

    /// Whether the column holds an integer (as opposed to text, real, blob or null).
    bool ColumnIsInteger(int column) const;
    bool ColumnIsText(int column) const;
    std::int64_t ColumnInt64(int column) const;
    std::string ColumnText(int column) const;

private:
    SqliteDatabase* owner_;
    sqlite3_stmt* statement_;
};

}  // namespace engine
