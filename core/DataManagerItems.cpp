// Save layer: the named progress items, their sync marks, upload texts and restorers.
#include <exception>

#include "core/DataManager.h"
#include "engine/core/Log.h"
#include "engine/storage/Preferences.h"

namespace DataSaving {
namespace {

// Storage keys of the marks, in SyncMark order.
constexpr std::array<std::string_view, 10> kMarkKeys = {
    DataManager::M_Coins_Gems_KEY, DataManager::M_Flips_KEY,       DataManager::M_AirTime_KEY,
    DataManager::M_CarData_KEY,    DataManager::M_savari_KEY,      DataManager::M_bari_KEY,
    DataManager::M_Switchs_KEY,    DataManager::M_adventure_KEY,   DataManager::M_driversItem_KEY,
    DataManager::M_consumablesItem_KEY};

/// The loaded item, or its missing-value result when the stored value cannot be read: the game
/// must start on damaged storage. The message never holds the stored content.
template <typename T, typename Load>
T ReadNamedItem(std::string_view itemName, T missing, Load&& load) {
    // Only exceptions derived from std::exception turn into the fallback; anything else leaves
    // this function. The caller supplies the fallback by value before the load starts, so a load
    // that fails halfway cannot alter it.
    try {
        return load();
    } catch (const std::exception& e) {
        engine::Log::Error("Saved " + std::string(itemName) + " cannot be read, using its default: " +
                           e.what());
        return missing;
    }
}

// An absent key and an unreadable value both give the caller's fallback. HasData is asked first
// because LoadIntData is handed 0 as its own default, which would hide the caller's one: with
// nothing stored and a fallback of 50 the result is 50, not 0.
int LoadIntItem(std::string_view itemName, std::string_view key, int missing) {
    return ReadNamedItem(itemName, missing, [&] {
        return DataManager::HasData(key) ? DataManager::LoadIntData(key, true, 0) : missing;
    });
}

/// The stored array (none for a text without "Items", which holds no records), or none, kept
/// aside with an error line, when its text cannot be read: the next save would otherwise
/// overwrite the only copy of the records.
template <typename T>
std::optional<std::vector<T>> ReadArrayKeepingUnreadable(std::string_view itemName,
                                                         std::string_view key) {
    try {
        return DataManager::LoadCustomeArrayData<T>(key, true);
    } catch (const std::exception& e) {
        // Runs inside the handler, so an exception from the copying itself is not caught here and
        // reaches the caller of the load.
        DataManager::KeepUnreadableItem(itemName, key, e.what());
        return std::nullopt;
    }
}

// Turns "none" into an empty vector, so callers cannot tell missing records from unreadable ones.
// LoadConsumables calls ReadArrayKeepingUnreadable directly because it has to report "none".
template <typename T>
std::vector<T> LoadArrayItem(std::string_view itemName, std::string_view key) {
    return ReadArrayKeepingUnreadable<T>(itemName, key).value_or(std::vector<T>{});
}

}  // namespace

// --- Marks -------------------------------------------------------------------------------------

bool DataManager::PersistsMarks() const {
    // Marks reach storage only from the registered instance, and only while the suppress flag is
    // off. Otherwise ClearMark and ClearMarksUnchangedSince still change the marks in memory but
    // write nothing.
    return Instance.Get() == this && !_suppressMarkPersistOnDestroy;
}

// Stores the mark's present value, so callers change marks_ first and call this afterwards. 1
// means sent and 0 means still to upload, which is how LoadMarks reads it back.
void DataManager::writeMark(SyncMark m) {
    Write([&](engine::Preferences& storage) {
        storage.SetInt(kMarkKeys[static_cast<std::size_t>(m)], mark(m) ? 1 : 0);
    });
}

// The item is saved before its mark is cleared: if save throws, ClearMark is not reached, and
// neither the mark nor its change counter moves. The OneCommit object lives until both steps are
// done, so the item and its mark fall within one scope.
void DataManager::SaveMarked(SyncMark m, const std::function<void()>& save) {
    const OneCommit commit;
    save();
    ClearMark(m);
}

// Clearing means "not sent yet". The counter goes up even if the mark is already clear, because
// ClearMarksUnchangedSince uses it to notice a save made after its snapshot.
void DataManager::ClearMark(SyncMark m) {
    ++markChanges_[static_cast<std::size_t>(m)];
    bool& sent = marks_[static_cast<std::size_t>(m)];
    // An item already waiting for upload needs no second mark write; the counter above has still
    // recorded the change.
    if (!sent) return;
    sent = false;
    // Written now, so that a killed process still uploads the item at the next start.
    if (PersistsMarks()) writeMark(m);
}

// Changes memory only: no storage write and no counter change. MarkLocalProgressAsSyncedWithServer
// follows it with saveMarks to make it last.
void DataManager::SetAllMarksSent() { marks_.fill(true); }

// A missing key reads as 0, so an item without a stored mark counts as not sent. Any value other
// than 1 is treated the same way. Marks and keys are matched by index, so a new SyncMark needs its
// key at the same position in kMarkKeys.
void DataManager::LoadMarks() {
    for (std::size_t i = 0; i < kMarkCount; ++i) marks_[i] = Storage().GetInt(kMarkKeys[i], 0) == 1;
}

// Writes the marks without asking PersistsMarks, so the caller must first make sure that this is
// the registered instance.
void DataManager::saveMarks() {
    const OneCommit commit;
    for (std::size_t i = 0; i < kMarkCount; ++i) writeMark(static_cast<SyncMark>(i));
}

// Works in the opposite direction to ClearMark: it sets the marks to sent. Passing the current
// counters as the snapshot means no counter can differ, so each pending mark is set.
void DataManager::ClearMarks() { ClearMarksUnchangedSince(markChanges_); }

// Sets to sent only those marks whose item was not saved again since the snapshot was taken.
// Example: the flips counter is 3 in the snapshot and SaveFlips then raises it to 4; 4 differs
// from 3, so flips stay pending, while an item whose counter is unchanged becomes sent.
void DataManager::ClearMarksUnchangedSince(const MarkCounters& snapshot) {
    const OneCommit commit;
    for (std::size_t i = 0; i < kMarkCount; ++i) {
        if (marks_[i] || markChanges_[i] != snapshot[i]) continue;
        marks_[i] = true;
        if (PersistsMarks()) writeMark(static_cast<SyncMark>(i));
    }
}

void DataManager::MarkLocalProgressAsSyncedWithServer() {
    SetAllMarksSent();
    // An instance that is not the registered one keeps the sent marks in memory and leaves the
    // stored ones alone.
    if (Instance.Get() != this) return;
    // The marks are on disk again, so every later change must reach it too.
    _suppressMarkPersistOnDestroy = false;
    saveMarks();
}

// --- Wallet, counters and switches -------------------------------------------------------------

void DataManager::SetHelp1(int gems) {
    // Gems and coins share the CoinsGems mark, so changing either balance makes the pair pending.
    SaveMarked(SyncMark::CoinsGems, [&] { SaveIntData(HELPSS_1_DATA, gems, true); });
}
// Falls back to the help1 member rather than 0 when the balance is absent or unreadable. ReadHelp2
// and ReadHelp3 do the same with their own members.
int DataManager::ReadHelp1() const { return LoadIntItem("gem balance", HELPSS_1_DATA, help1); }

void DataManager::SetHelp2(int coins) {
    SaveMarked(SyncMark::CoinsGems, [&] { SaveIntData(HELPSS_2_DATA, coins, true); });
}
int DataManager::ReadHelp2() const { return LoadIntItem("coin balance", HELPSS_2_DATA, help2); }

// Saved without SaveMarked, so a change of this balance does not make CoinsGems pending.
void DataManager::SetHelp3(int money) { SaveIntData(HELPSS_3_DATA, money, true); }
// Bypasses SaveMarked so that storing this value does not queue it for upload. A mark that is
// already pending stays pending.
void DataManager::SetHelp1FromServer(int gems) { SaveIntData(HELPSS_1_DATA, gems, true); }
void DataManager::SetHelp2FromServer(int coins) { SaveIntData(HELPSS_2_DATA, coins, true); }
int DataManager::ReadHelp3() const { return LoadIntItem("money balance", HELPSS_3_DATA, help3); }

void DataManager::SaveFlips(int flips) {
    SaveMarked(SyncMark::Flips, [&] { SaveIntData(FLIPS_DATA, flips, true); });
}
int DataManager::LoadFlips() const { return LoadIntItem("flips", FLIPS_DATA, 0); }

void DataManager::SaveAirTime(float seconds) {
    SaveMarked(SyncMark::AirTime, [&] { SaveFloatData(AIR_TIME_DATA, seconds, true); });
}
float DataManager::loadAirTime() const {
    // The presence check sits inside the guarded call, so a std::exception from either step gives
    // 0.
    return ReadNamedItem("air time", 0.0f, [] {
        return HasData(AIR_TIME_DATA) ? LoadFloatData(AIR_TIME_DATA, true) : 0.0f;
    });
}

void DataManager::SaveMissionSwitchs(int switches) {
    // Shares the MissionsData mark with SaveMissionsLevelsData: saving either one makes both count
    // as unsent.
    SaveMarked(SyncMark::MissionsData, [&] { SaveIntData(SWITCHS, switches, true); });
}
int DataManager::LoadMissionSwitchs() const {
    return LoadIntItem("mission switch count", SWITCHS, 0);
}

void DataManager::SaveAdventureDistance(int distance) {
    SaveMarked(SyncMark::Adventure, [&] { SaveIntData(ADVENTURE_DISTANCE_KEY, distance, true); });
}
int DataManager::LoadAdventureDistance() const {
    return LoadIntItem("adventure distance", ADVENTURE_DISTANCE_KEY, 0);
}

void DataManager::SavariSwitchs(int switches) {
    SaveMarked(SyncMark::Savari, [&] { SaveIntData(SAVARI_SWITCHS, switches, true); });
}

void DataManager::SaveBariSwitchs(int switches) {
    SaveMarked(SyncMark::Bari, [&] { SaveIntData(BARI_SWITCHS, switches, true); });
}

// --- Records -----------------------------------------------------------------------------------

void DataManager::SaveMissionsLevelsData(const std::vector<MissionLevelData>& records) {
    SaveMarked(SyncMark::MissionsData,
               [&] { SaveCustomeArrayData(records, MISSION_LEVEL_DATAS, true); });
    Log("Save mission level datas.Length : " + std::to_string(records.size()));
}
std::vector<MissionLevelData> DataManager::LoadMissionsLevelsData() const {
    // An empty result can mean nothing stored, no records or an unreadable text; the log line
    // appears only when there are records.
    auto records = LoadArrayItem<MissionLevelData>("mission level records", MISSION_LEVEL_DATAS);
    if (!records.empty()) Log("Has mission level data");
    return records;
}

void DataManager::SaveAdventureLevelData(const std::vector<AdventureLevelData>& records) {
    SaveMarked(SyncMark::Adventure,
               [&] { SaveCustomeArrayData(records, Adventure_LEVEL_DATAS, true); });
}
std::vector<AdventureLevelData> DataManager::LoadAdventureLevelData() const {
    return LoadArrayItem<AdventureLevelData>("adventure level records", Adventure_LEVEL_DATAS);
}

void DataManager::SaveCarDatas(const std::vector<CarData>& records) {
    SaveMarked(SyncMark::CarData, [&] { SaveCustomeArrayData(records, CAR_DATAS_KEY, true); });
}
std::vector<CarData> DataManager::LoadCarsData() const {
    return LoadArrayItem<CarData>("car records", CAR_DATAS_KEY);
}

void DataManager::SaveDriversData(const std::optional<std::vector<int>>& driverIds) {
    // No list means "leave the stored one alone", with no write and no mark change. An empty list
    // is a real value: it replaces the stored drivers and makes the mark pending.
    if (!driverIds) return;
    SaveMarked(SyncMark::DriversData,
               [&] { SaveCustomeArrayData(*driverIds, BUYS_CHARACHTER_DATAS, true); });
}
std::vector<int> DataManager::LoadDriversData() const {
    return LoadArrayItem<int>("bought drivers", BUYS_CHARACHTER_DATAS);
}

void DataManager::SaveConsumablesItems(const std::vector<ConsumableData>& stock) {
    SaveMarked(SyncMark::ConsumablesData,
               [&] { SaveCustomeArrayData(stock, CONSUMABLES_DATA, true); });
}
std::optional<std::vector<ConsumableData>> DataManager::LoadConsumables() const {
    // Unlike the other record loads, this keeps "never stored" apart from an empty stock. None is
    // also returned when the stored text cannot be read.
    if (!HasData(CONSUMABLES_DATA)) return std::nullopt;
    return ReadArrayKeepingUnreadable<ConsumableData>("consumable stock", CONSUMABLES_DATA);
}

void DataManager::KeepUnreadableItem(std::string_view itemName, std::string_view key,
                                     std::string_view failure) {
    // Reads the raw text again, since the failed parse left nothing to keep. A load can therefore
    // write to storage, though no sync mark changes.
    const std::optional<std::string> text = LoadText(key, true);
    if (!text) return;  // nothing stored, or a cipher failure, which wipes with a copy aside
    // The name depends on the key alone, so there is one copy per item and a later unreadable text
    // replaces the earlier copy.
    const std::string backup = UnreadableBackupKey(key);
    SaveText(backup, *text, true);
    engine::Log::Error("Saved " + std::string(itemName) + " cannot be read (" +
                       std::string(failure) + "); its text is kept under " + backup);
}

void DataManager::SaveAccountData(const UserAccount& account) {
    SaveCustomeData(account, USER_ACOUNT_SAVE_KEY, true);
}
UserAccount DataManager::LoadUserAccount() const {
    // A missing record and an unreadable one both give a default-constructed account; the
    // unreadable case is logged by ReadNamedItem instead of the lines below.
    return ReadNamedItem("account record", UserAccount{}, [] {
        const std::optional<UserAccount> stored =
            LoadCustomeData<UserAccount>(USER_ACOUNT_SAVE_KEY, true);
        Log(stored ? "has user account data !!" : "no user data");
        return stored.value_or(UserAccount{});
    });
}

void DataManager::UserBanStatus(std::string_view status) {
    SaveStringData(USER_BAN_STATUS_KEY, status, false);
}

// --- Upload texts and restorers ----------------------------------------------------------------

std::optional<std::string> DataManager::getMissionsLevelDataToString() const {
    // Hands out the stored text without parsing it into records, so a text that
    // LoadMissionsLevelsData cannot read is still returned as it stands.
    return LoadText(MISSION_LEVEL_DATAS, true);
}
std::optional<std::string> DataManager::getAdventureLevelDataToString() const {
    return LoadText(Adventure_LEVEL_DATAS, true);
}
std::optional<std::string> DataManager::getCarDataToString() const {
    return LoadText(CAR_DATAS_KEY, true);
}
std::optional<std::string> DataManager::getDriverDataToString() const {
    return LoadText(BUYS_CHARACHTER_DATAS, true);
}
std::optional<std::string> DataManager::GetConsumableString() const {
    return LoadText(CONSUMABLES_DATA, true);
}

void DataManager::SaveMissionsLevelDataFromStringData(std::string_view text) {
    // The restorers store the given text without parsing it, so a malformed one shows up at the
    // next load, not here. They also bypass SaveMarked, which keeps restored items from being
    // queued for upload.
    SaveStringData(MISSION_LEVEL_DATAS, text, true);
}
void DataManager::SaveAdventureLevelDataFromStringData(std::string_view text) {
    SaveStringData(Adventure_LEVEL_DATAS, text, true);
}
void DataManager::SaveSaveriLevelDataFromStringData(std::string_view text) {
    SaveStringData(SAVARI_LEVEL_DATAS, text, true);
}
void DataManager::SaveBariLevelDataFromStringData(std::string_view text) {
    SaveStringData(BARI_LEVEL_DATAS, text, true);
}
void DataManager::SaveCarDataFromStringData(std::string_view text) {
    SaveStringData(CAR_DATAS_KEY, text, true);
}
void DataManager::SaveDriversDataFronStringData(std::string_view text) {
    SaveStringData(BUYS_CHARACHTER_DATAS, text, true);
}
void DataManager::SaveConumableDataFromString(std::string_view text) {
    SaveStringData(CONSUMABLES_DATA, text, true);
}

}  // namespace DataSaving
