// SQLite connection and statement wrappers.
#include "engine/storage/Sqlite.h"

#include <sqlite3.h>

#include <utility>

#include "engine/storage/StorageError.h"

namespace engine {

// Ties SQLite's C handles to object lifetime and turns failed calls into exceptions. A connection
// prepares statements, and each statement points back to it so that a failed bind or step can
// report the connection's own error text through Fail. Statements must therefore go before their
// connection. A statement is bound, stepped and read row by row, then reset before it is bound
// again.
SqliteDatabase::SqliteDatabase(const std::filesystem::path& file) {
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    if (sqlite3_open_v2(file.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
        // The handle exists even when opening failed; it carries the reason and must be closed.
        const std::string reason = db_ ? sqlite3_errmsg(db_) : "out of memory";
        sqlite3_close(db_);
        throw StorageError("cannot open database " + file.string() + ": " + reason);
    }
    sqlite3_extended_result_codes(db_, 1);
}

// SQLite refuses to close a connection that still has unfinalized statements, and the handle would
// then leak.
SqliteDatabase::~SqliteDatabase() { sqlite3_close(db_); }

void SqliteDatabase::Execute(const char* sql) {
    // Runs every statement in the string in order and stops at the first failure, leaving the
    // earlier ones applied unless a transaction is open.
    if (sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) != SQLITE_OK) Fail(sql);
}

void SqliteDatabase::ExecuteQuietly(const char* sql) noexcept {
    sqlite3_exec(db_, sql, nullptr, nullptr, nullptr);
}

SqliteStatement SqliteDatabase::Prepare(const char* sql) {
    sqlite3_stmt* statement = nullptr;
    // On failure SQLite leaves the statement null, so Fail can throw with nothing to finalize.
    if (sqlite3_prepare_v2(db_, sql, -1, &statement, nullptr) != SQLITE_OK) Fail(sql);
    return SqliteStatement(*this, statement);
}

void SqliteDatabase::Fail(std::string_view step) const {
    std::string reason = std::string(step) + ": " + sqlite3_errmsg(db_);
    // The low byte of an extended code is its primary code: SQLITE_CORRUPT_VTAB is 267, and 267 &
    // 0xff gives 11, SQLITE_CORRUPT.
    const int primary = sqlite3_errcode(db_) & 0xff;
    if (primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB) throw StorageDamaged(reason);
    throw StorageError(reason);
}

SqliteStatement::SqliteStatement(SqliteDatabase& owner, sqlite3_stmt* statement)
    : owner_(&owner), statement_(statement) {}

// The source is left null, and finalizing null does nothing, so the handle is released once.
SqliteStatement::SqliteStatement(SqliteStatement&& other) noexcept
    : owner_(other.owner_), statement_(std::exchange(other.statement_, nullptr)) {}

SqliteStatement::~SqliteStatement() { sqlite3_finalize(statement_); }

void SqliteStatement::Bind(int index, std::int64_t value) {
    if (sqlite3_bind_int64(statement_, index, value) != SQLITE_OK) owner_->Fail("bind");
}

void SqliteStatement::Bind(int index, std::string_view text) {
    // SQLITE_TRANSIENT: SQLite copies the bytes, so the caller's buffer may go away.
    if (sqlite3_bind_text64(statement_, index, text.data(), text.size(), SQLITE_TRANSIENT,
                            SQLITE_UTF8) != SQLITE_OK) {
        owner_->Fail("bind");
    }
}

bool SqliteStatement::Step() {
    const int result = sqlite3_step(statement_);
    if (result == SQLITE_ROW) return true;
    if (result == SQLITE_DONE) return false;
    owner_->Fail(sqlite3_sql(statement_));
}

void SqliteStatement::Reset() {
    sqlite3_reset(statement_);
    // A reset alone keeps the old bindings; clearing them makes a forgotten parameter NULL instead
    // of the previous row's value.
    sqlite3_clear_bindings(statement_);
}

bool SqliteStatement::ColumnIsInteger(int column) const {
    return sqlite3_column_type(statement_, column) == SQLITE_INTEGER;
}

bool SqliteStatement::ColumnIsText(int column) const {
    return sqlite3_column_type(statement_, column) == SQLITE_TEXT;
}

std::int64_t SqliteStatement::ColumnInt64(int column) const {
    return sqlite3_column_int64(statement_, column);
}

std::string SqliteStatement::ColumnText(int column) const {
    // Text first, then its size: the byte count covers embedded NUL characters.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
    const int size = sqlite3_column_bytes(statement_, column);
    // SQL NULL gives a null pointer and becomes an empty string.
    return text ? std::string(text, static_cast<std::size_t>(size)) : std::string();
}

}  // namespace engine
