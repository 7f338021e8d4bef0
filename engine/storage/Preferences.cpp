// Preferences over SQLite: one table, a memory cache and a pending set committed atomically.
#include "engine/storage/Preferences.h"

#include <bit>
#include <cstdint>
#include <ctime>
#include <system_error>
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

namespace fs = std::filesystem;

/// "<file>.damaged-YYYYMMDD-HHMMSS" (UTC), with a counter when that name is taken.
fs::path DamagedName(const fs::path& file) {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    ::gmtime_r(&now, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &utc);
    const std::string base = file.string() + ".damaged-" + stamp;
    fs::path name = base;
    for (int n = 2; fs::exists(name); ++n) name = base + "-" + std::to_string(n);
    return name;
}

/// Moves the file and its rollback journal (which belongs to it) aside; returns the new name.
fs::path MoveAside(const fs::path& file) {
    const fs::path kept = DamagedName(file);
    std::error_code error;
    fs::rename(file, kept, error);
    if (error) throw StorageError("cannot move aside " + file.string() + ": " + error.message());
    const fs::path journal = file.string() + "-journal";
    if (fs::exists(journal, error)) fs::rename(journal, kept.string() + "-journal", error);
    return kept;
}

}  // namespace

Preferences::Preferences(fs::path file) : file_(std::move(file)) {
    try {
        Open();
    } catch (const StorageDamaged& damage) {
        db_.reset();
        values_.clear();
        const fs::path kept = MoveAside(file_);
        Log::Error("Preferences: " + file_.string() + " is damaged (" + damage.what() +
                   "); kept it as " + kept.string() + " and started a fresh store");
        Open();
    }
}

void Preferences::Open() {
    db_.emplace(file_);
    db_->Execute(kSetup);
    CheckIntegrity();
    Load();
}

// A damaged page may hold no row that Load reads, yet make every later commit fail.
void Preferences::CheckIntegrity() {
    auto check = db_->Prepare("PRAGMA quick_check");
    const std::string verdict = check.Step() ? check.ColumnText(0) : std::string();
    if (verdict != "ok") throw StorageDamaged("integrity check: " + verdict);
}

Preferences::~Preferences() {
    try {
        Commit();
    } catch (const std::exception& e) {
        Log::Error(std::string("Preferences: unsaved changes lost: ") + e.what());
    }
}

void Preferences::Load() {
    auto select = db_->Prepare(kSelectAll);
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
    db_->Execute("BEGIN IMMEDIATE");
    try {
        if (clearPending_) db_->Execute(kDeleteAll);
        auto upsert = db_->Prepare(kUpsert);
        auto remove = db_->Prepare(kDelete);
        for (const auto& [key, change] : pending_) {
            auto& statement = change ? upsert : remove;
            statement.Bind(1, std::string_view(key));
            if (change) BindValue(statement, *change);
            statement.Step();
            statement.Reset();
        }
        db_->Execute("COMMIT");
    } catch (...) {
        db_->ExecuteQuietly("ROLLBACK");
        throw;
    }
    pending_.clear();
    clearPending_ = false;
}

bool Preferences::Save() {
    try {
        Commit();
    } catch (const StorageError& e) {
        if (!std::exchange(saveFailing_, true)) {
            Log::Error("Preferences: cannot save " + file_.string() + " (" + e.what() +
                       "); the progress saved before stays readable in it; the game keeps the "
                       "changes in memory and retries at each save");
        }
        return false;
    }
    saveFailing_ = false;
    ++saveCount_;
    return true;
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
