// Preferences over SQLite: one table, a memory cache and a pending set committed atomically.
#include "engine/storage/Preferences.h"

#include <bit>
#include <cstdint>
#include <utility>

#include "engine/core/Log.h"

namespace engine {
namespace {

// Stored in the table's type column; the numbers are part of the file format.
enum class StoredType : std::int64_t { Int = 1, Float = 2, String = 3 };

// Rollback journal rather than WAL: preferences are read once at open and written in rare
// batches, so WAL's concurrency buys nothing, while the rollback journal keeps the whole state
// in the one file between saves (no -wal/-shm companions to lose when the folder is copied) and
// needs no shared memory. With synchronous=FULL the journal and the database are synced before
// COMMIT returns; a writer killed mid-transaction leaves a hot journal that the next open rolls
// back, so readers always see the last committed state.
constexpr const char* kSetup =
    "PRAGMA journal_mode=DELETE;"
    "PRAGMA synchronous=FULL;"
    "PRAGMA busy_timeout=5000;"
    "CREATE TABLE IF NOT EXISTS preferences ("
    "key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value NOT NULL);";
constexpr const char* kSelectAll = "SELECT key, type, value FROM preferences";
constexpr const char* kUpsert =
    "INSERT INTO preferences (key, type, value) VALUES (?1, ?2, ?3) "
    "ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value";
constexpr const char* kDelete = "DELETE FROM preferences WHERE key = ?1";
constexpr const char* kDeleteAll = "DELETE FROM preferences";

template <typename... F>
struct Overloaded : F... {
    using F::operator()...;
};
// Spelled out for compilers without aggregate deduction (clang 16, the fuzz build).
template <typename... F>
Overloaded(F...) -> Overloaded<F...>;

// Floats are stored as their bit pattern: exact, including NaN, which SQLite would turn into NULL.
void BindValue(SqliteStatement& statement, const std::variant<int, float, std::string>& value) {
    std::visit(Overloaded{
                   [&](int v) {
                       statement.Bind(2, static_cast<std::int64_t>(StoredType::Int));
                       statement.Bind(3, std::int64_t{v});
                   },
                   [&](float v) {
                       statement.Bind(2, static_cast<std::int64_t>(StoredType::Float));
                       statement.Bind(3, std::int64_t{std::bit_cast<std::uint32_t>(v)});
                   },
                   [&](const std::string& v) {
                       statement.Bind(2, static_cast<std::int64_t>(StoredType::String));
                       statement.Bind(3, std::string_view(v));
                   },
               },
               value);
}

// Reads the value of the current row, or nullopt when the row is not one this class writes.
std::optional<std::variant<int, float, std::string>> ReadValue(const SqliteStatement& row) {
    if (!row.ColumnIsInteger(1)) return std::nullopt;
    const auto type = static_cast<StoredType>(row.ColumnInt64(1));
    if (type == StoredType::String && row.ColumnIsText(2)) return row.ColumnText(2);
    if (!row.ColumnIsInteger(2)) return std::nullopt;
    const std::int64_t number = row.ColumnInt64(2);
    if (type == StoredType::Int && std::in_range<int>(number)) return static_cast<int>(number);
    if (type == StoredType::Float && std::in_range<std::uint32_t>(number)) {
        return std::bit_cast<float>(static_cast<std::uint32_t>(number));
    }
    return std::nullopt;
}

}  // namespace

Preferences::Preferences(std::filesystem::path file) : file_(std::move(file)), db_(file_) {
    db_.Execute(kSetup);
    Load();
}

Preferences::~Preferences() {
    try {
        Commit();
    } catch (const std::exception& e) {
        Log::Error(std::string("Preferences: unsaved changes lost: ") + e.what());
    }
}

void Preferences::Load() {
    auto select = db_.Prepare(kSelectAll);
    std::size_t unreadable = 0;
    while (select.Step()) {
        if (auto value = ReadValue(select)) {
            values_.insert_or_assign(select.ColumnText(0), std::move(*value));
        } else {
            ++unreadable;
        }
    }
    if (unreadable > 0) {
        Log::Warning("Preferences: ignored " + std::to_string(unreadable) +
                     " unreadable entries in " + file_.string());
    }
}

void Preferences::Commit() {
    if (pending_.empty() && !clearPending_) return;
    db_.Execute("BEGIN IMMEDIATE");
    try {
        if (clearPending_) db_.Execute(kDeleteAll);
        auto upsert = db_.Prepare(kUpsert);
        auto remove = db_.Prepare(kDelete);
        for (const auto& [key, change] : pending_) {
            auto& statement = change ? upsert : remove;
            statement.Bind(1, std::string_view(key));
            if (change) BindValue(statement, *change);
            statement.Step();
            statement.Reset();
        }
        db_.Execute("COMMIT");
    } catch (...) {
        db_.ExecuteQuietly("ROLLBACK");
        throw;
    }
    pending_.clear();
    clearPending_ = false;
}

void Preferences::Save() {
    Commit();
    ++saveCount_;
}

void Preferences::Put(std::string_view key, Value value) {
    pending_.insert_or_assign(std::string(key), value);
    values_.insert_or_assign(std::string(key), std::move(value));
}

void Preferences::SetInt(std::string_view key, int value) { Put(key, value); }
void Preferences::SetFloat(std::string_view key, float value) { Put(key, value); }
void Preferences::SetString(std::string_view key, std::string_view value) {
    Put(key, std::string(value));
}

const Preferences::Value* Preferences::Find(std::string_view key) const {
    const auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
}

template <typename T>
T Preferences::Get(std::string_view key, T fallback) const {
    const Value* value = Find(key);
    const T* typed = value ? std::get_if<T>(value) : nullptr;
    return typed ? *typed : fallback;
}

int Preferences::GetInt(std::string_view key, int fallback) const { return Get(key, fallback); }
float Preferences::GetFloat(std::string_view key, float fallback) const {
    return Get(key, fallback);
}
std::string Preferences::GetString(std::string_view key, std::string_view fallback) const {
    return Get(key, std::string(fallback));
}

bool Preferences::HasKey(std::string_view key) const { return Find(key) != nullptr; }

void Preferences::DeleteKey(std::string_view key) {
    if (const auto it = values_.find(key); it != values_.end()) values_.erase(it);
    pending_.insert_or_assign(std::string(key), std::nullopt);
}

void Preferences::DeleteAll() {
    values_.clear();
    pending_.clear();
    clearPending_ = true;
}

}  // namespace engine
