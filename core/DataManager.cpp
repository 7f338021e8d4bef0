// Save layer: generic typed operations, the wipe and the object's lifecycle.
#include "core/DataManager.h"

#include <stdexcept>
#include <utility>

#include "core/DebugCanvas.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/json/NumberText.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/Preferences.h"

namespace DataSaving {
namespace {

int ParseStoredInt(std::string_view text) {
    const auto value = engine::json::ParseInt(text);
    // Throws rather than giving a default, so a value that decrypts but is not a number reaches
    // the caller as an exception and is not mistaken for a missing one.
    if (!value) throw std::invalid_argument("stored value is not a whole number");
    return *value;
}

float ParseStoredFloat(std::string_view text) {
    const auto value = engine::json::ParseFloat(text);
    if (!value) throw std::invalid_argument("stored value is not a number");
    return *value;
}

}  // namespace

void DataManager::Awake() {
    // The first manager alive stays the registered one. The two flags are static and outlive an
    // instance, so a new registration clears them; otherwise a wipe in an earlier one could still
    // block saving.
    if (!Instance) {
        Instance = this;
        wipedThisRun_ = false;
        refusalLogged_ = false;
    }
    LoadMarks();
}

void DataManager::OnDestroy() {
    // Must come before the reset below, because only the registered instance may write marks.
    if (PersistsMarks()) saveMarks();
    if (Instance.Get() == this) Instance.Reset();
}

engine::Preferences& DataManager::Storage() { return engine::Engine::Current().preferences(); }

DataManager::OneCommit::~OneCommit() {
    // Only the outermost scope saves: with two nested ones the count goes 2 to 1 without a save,
    // then 1 to 0 with one.
    if (--openCommits_ == 0) Storage().Save();
}

bool DataManager::WritesRefused() {
    if (!wipedThisRun_) return false;
    if (!engine::Engine::Current().quitRequested()) {
        // Saving goes on after the wipe (an account recovery restores the server's copy): this
        // run's later quit saves as usual.
        wipedThisRun_ = false;
        return false;
    }
    // The exchange returns the old flag and sets it, so the first refused write is logged and
    // later ones stay quiet.
    if (!std::exchange(refusalLogged_, true))
        engine::Log::Warning("Save layer: the device data was wiped and the game is quitting; "
                             "nothing more is saved");
    return true;
}

bool DataManager::Write(const std::function<void(engine::Preferences&)>& change) {
    if (WritesRefused()) return false;
    change(Storage());
    // Inside an open OneCommit the change is made in storage but left for its destructor to save;
    // true therefore means applied, not yet on disk.
    if (openCommits_ == 0) Storage().Save();
    return true;
}

void DataManager::saveString(std::string_view key, std::string_view text) {
    Write([&](engine::Preferences& storage) { storage.SetString(key, text); });
}

std::string DataManager::LoadString(std::string_view key) { return Storage().GetString(key); }

void DataManager::SaveText(std::string_view key, std::string_view text, bool encrypt) {
    if (!encrypt) {
        saveString(key, text);
        return;
    }
    // The cipher bytes are stored as a JSON array text. The key serves as both storage name and
    // cipher item key, so loading must use the same one. An empty text throws in Encrypt before
    // storage is touched.
    saveString(key, JsonHelper::ToJson(AesExample::Encrypt(text, key)));
}

std::optional<std::string> DataManager::DecryptStored(std::string_view stored, std::string_view key) {
    const auto bytes = JsonHelper::FromJsonArray<std::uint8_t>(stored);
    // A text that is no such array becomes empty bytes, which Decrypt treats as damage: it wipes
    // the data and asks for the quit.
    return AesExample::Decrypt(bytes.value_or(std::vector<std::uint8_t>{}), key);
}

std::optional<std::string> DataManager::LoadText(std::string_view key, bool isEncrypted) {
    std::string stored = LoadString(key);
    // Must stay ahead of the decryption: a missing item, as on a first run, would otherwise count
    // as damaged and cause a wipe.
    if (stored.empty()) return std::nullopt;
    if (!isEncrypted) return stored;
    return DecryptStored(stored, key);
}

void DataManager::SaveBoolData(std::string_view key, bool value) {
    Write([&](engine::Preferences& storage) { storage.SetInt(key, value ? 1 : 0); });
}

bool DataManager::LoadBoolData(std::string_view key) { return Storage().GetInt(key, 0) == 1; }

void DataManager::SaveIntData(std::string_view key, int value, bool encrypt) {
    if (encrypt) {
        // Encrypted numbers are stored as text, 500 as "500" inside the envelope, and plain ones
        // as an integer item, so save and load must agree on the flag.
        SaveText(key, std::to_string(value), true);
        return;
    }
    Write([&](engine::Preferences& storage) { storage.SetInt(key, value); });
}

int DataManager::LoadIntData(std::string_view key, bool isEncrypted, int defaultReturn) {
    if (!isEncrypted) return Storage().HasKey(key) ? Storage().GetInt(key, defaultReturn) : defaultReturn;
    const std::optional<std::string> text = LoadText(key, true);
    // The default also covers a failed decryption, after which the data is already wiped.
    return text ? ParseStoredInt(*text) : defaultReturn;
}

void DataManager::SaveFloatData(std::string_view key, float value, bool encrypt) {
    if (encrypt) {
        SaveText(key, engine::json::FormatFloat(value), true);
        return;
    }
    Write([&](engine::Preferences& storage) { storage.SetFloat(key, value); });
}

float DataManager::LoadFloatData(std::string_view key, bool isEncrypted) {
    if (!isEncrypted) return Storage().GetFloat(key, 0.0f);
    // No missing-value default here: the envelope of a missing value does not parse.
    const auto text = DecryptStored(LoadString(key), key);
    // No text means that the decryption failed and the wipe has run; 0 is then just a filler.
    return text ? ParseStoredFloat(*text) : 0.0f;
}

void DataManager::SaveStringData(std::string_view key, std::string_view value, bool encrypt) {
    SaveText(key, value, encrypt);
}

std::string DataManager::LoadStringData(std::string_view key, bool isEncrypted, std::string_view defult) {
    const std::optional<std::string> text = LoadText(key, isEncrypted);
    return text ? *text : std::string(defult);
}

bool DataManager::HasData(std::string_view key) { return Storage().HasKey(key); }

void DataManager::ClearData(std::string_view key) {
    // Skips a needless disk save when there is nothing to delete.
    if (!Storage().HasKey(key)) return;
    Write([&](engine::Preferences& storage) { storage.DeleteKey(key); });
}

void DataManager::SafeParsingInTryCatchMode(std::string_view name, const std::function<void()>& action) {
    try {
        // Whatever the action changed before it threw stays changed; nothing is rolled back.
        action();
    } catch (const std::exception& e) {
        engine::Log::Error("[" + std::string(name) + "] failed: " + e.what());
    } catch (...) {
        engine::Log::Error("[" + std::string(name) + "] failed: unknown failure");
    }
}

void DataManager::DeleteAllItems() {
    wipedThisRun_ = true;
    // Goes straight to storage, since Write would refuse the wipe itself when a quit is already
    // pending. The save is immediate too, even inside an open OneCommit.
    Storage().DeleteAll();
    Storage().Save();
}

void DataManager::ClearAllLocalData() {
    // Set before the wipe so that OnDestroy does not write marks back into the emptied store.
    _suppressMarkPersistOnDestroy = true;
    DeleteAllItems();
    SetAllMarksSent();
}

std::filesystem::path DataManager::CopyAsideBeforeWipe() {
    const std::filesystem::path& store = Storage().File();
    const std::filesystem::path copy = store.string() + ".before-wipe";
    const std::optional<std::string> bytes = engine::ReadFile(store);
    // Throwing here, before anything is written, leaves an older copy in place; WipeDamagedSave
    // turns the error into part of its log line.
    if (!bytes) throw engine::StorageError("cannot read " + store.string());
    engine::WriteFileAtomic(copy, *bytes);
    return copy;
}

void DataManager::WipeDamagedSave(std::string_view what) {
    std::string line = std::string(what) + ": saved progress wiped; ";
    try {
        // The copy has to be made before the wipe empties the store. If it throws, nothing has
        // been appended yet, so the handler continues a clean sentence, and the wipe goes ahead
        // without a copy.
        line += "a copy is at " + CopyAsideBeforeWipe().string();
    } catch (const engine::StorageError& e) {
        line += std::string("no copy could be kept (") + e.what() + ")";
    }
    WipeDeviceData();
    engine::Log::Error(line);
}

void DataManager::WipeDeviceData() {
    // With a registered manager its marks in memory are reset too; without one there is only
    // storage to clear.
    if (Instance)
        Instance->ClearAllLocalData();
    else
        DeleteAllItems();
}

void DataManager::Log(std::string_view message) {
    if (Instance) Instance->log(message);
}

void DataManager::log(std::string_view message) const {
    // The switch covers both outputs, the engine log and the debug canvas.
    if (!canLog) return;
    const std::string line = "Data Log : " + std::string(message);
    engine::Log::Info(line);
    DebugCanvas::AddTxt(line);
}

}  // namespace DataSaving
