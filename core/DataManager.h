// The save layer: the one place through which the game reads and writes its progress, settings
// and cached server configuration in preference storage. Every write is followed at once by an
// explicit save, so a value written is on disk before the call returns.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "backend/UserAccount.h"
#include "core/AesExample.h"
#include "core/JsonHelper.h"
#include "driving/level/LevelRecords.h"
#include "engine/core/Component.h"
#include "garage/CarData.h"
#include "garage/ConsumableData.h"
#include "garage/ServerConfigRecords.h"
#include "garage/Shop.h"
#include "garage/WheelRingsHub.h"

namespace engine {
class Preferences;
}

namespace DataSaving {

class DataManager : public engine::Component {
public:
    static inline engine::Ref<DataManager> Instance;

    /// The save layer's log switch.
    bool canLog = false;
    /// Start balances on a first run: gems, coins and money.
    int help1 = 100;
    int help2 = 500;
    int help3 = 0;

    // Storage keys of the named items (the key is also the cipher's item key).
    static constexpr std::string_view HELPSS_1_DATA = "Qe4@tV8&iC1(sJ7f";
    static constexpr std::string_view HELPSS_2_DATA = "Ko9!sB4$gX8@eT3i";
    static constexpr std::string_view HELPSS_3_DATA = "Xg9!nR4^dM7@aI0w";
    static constexpr std::string_view FLIPS_DATA = "qT7!vLm2#Rx9wPz4";
    static constexpr std::string_view AIR_TIME_DATA = "Cd0%uO5!jW9$qE4x";
    static constexpr std::string_view SWITCHS = "Sf3#mI7&vL2^kY8b";
    static constexpr std::string_view MISSION_LEVEL_DATAS = "Zp2*rF6#mB8+uD4q";
    static constexpr std::string_view ADVENTURE_DISTANCE_KEY = "Lw9)cX3!nV7%hK1e";
    static constexpr std::string_view Adventure_LEVEL_DATAS = "Ih1*kA5#rP0+gY6v";
    static constexpr std::string_view SAVARI_SWITCHS = "Ht0@uG5*qL8%zC4b";
    static constexpr std::string_view SAVARI_LEVEL_DATAS = "Gc7!nY2@fW6$jO1t";
    static constexpr std::string_view BARI_SWITCHS = "Fq8%xU3#cZ7&mO2s";
    static constexpr std::string_view BARI_LEVEL_DATAS = "Iq7@zG2(nA6#fS1l";
    static constexpr std::string_view CAR_DATAS_KEY = "Ug2@xK7^aN1$wI6s";
    static constexpr std::string_view BUYS_CHARACHTER_DATAS = "Sl5&cH1$vB6(tN8q";
    static constexpr std::string_view CONSUMABLES_DATA = "Jr2&dQ7^cV1#zM6u";
    static constexpr std::string_view USER_ACOUNT_SAVE_KEY = "Dm4#sV9(aP3@gE8x";
    /// Plain text "true" or "false".
    static constexpr std::string_view USER_BAN_STATUS_KEY = "isUserBan";

    // Storage keys of the sync marks (plain ints, 1 = sent).
    static constexpr std::string_view M_Coins_Gems_KEY = "?g6J~ct*";
    static constexpr std::string_view M_Flips_KEY = "HR).7#H4";
    static constexpr std::string_view M_AirTime_KEY = ")kN2Vq+y";
    static constexpr std::string_view M_CarData_KEY = "d~u5zXNn";
    static constexpr std::string_view M_savari_KEY = "nN!h}ak5";
    static constexpr std::string_view M_bari_KEY = "s.d}zx@2";
    static constexpr std::string_view M_Switchs_KEY = "i[[.CHHb";
    static constexpr std::string_view M_adventure_KEY = "^_3Phtjb";
    static constexpr std::string_view M_driversItem_KEY = "k&oQY3%i";
    static constexpr std::string_view M_consumablesItem_KEY = "37W<*2e^";

    // Storage keys of the kept server configuration.
    static constexpr std::string_view KEY_CAR_AMOUNTS_DATA = "Es6@vX1$kA5%rN0h";
    static constexpr std::string_view KEY_WHELL_RING_AMOUNTS_DATA = "Xé4*bH8!tü3&kP7w";
    static constexpr std::string_view KEY_CAR_VARIABLES_CONFIGS_DATA = "bY5&fJ0@tM4(gS2x";
    static constexpr std::string_view KEY_CAR_OPEN_SWITCHS_CONFIGS_DATA = "Ay6(wN1+pR5*hD0m";
    static constexpr std::string_view KEY_ADVENTURE_OPEN_SWITCHS_CONFIGS_DATA = "Mb1^oZ6#kJ0&wS5v";
    static constexpr std::string_view KEY_MISSIONS_REWARDS_AND_RENT_CONFIGS_DATA = "Yl8&kF3#sU7*dB2p";
    static constexpr std::string_view KEY_ADVENTURE_COIN_BOXES_CONFIGS_DATA = "Gv1^sN5&yH9$jT3w";
    static constexpr std::string_view KEY_WOF_ITEMS_CONFIGS_DATA = "Vo6(bQ9@hT4&xK1d";
    static constexpr std::string_view KEY_CAR_COLORS_CONFIGS_DATA = "Pm0#qD5&hR9^sK4e";
    static constexpr std::string_view KEY_CONSUMABLES_ITEMS_CONFIGS_DATA = "Yw7^rJ2&oF6$iT1k";
    static constexpr std::string_view KEY_ADVENTURE_DISTANCE_OPEN_CONFIGS_DATA = "Ky3%pE8*wZ2#fU5j";
    static constexpr std::string_view KEY_DRIVERS_AMOUNT_CONFIGS_DATA = "Cz8^mW3$eS7!lO2n";
    static constexpr std::string_view KEY_TIME_OF_COOL_DOWN_WOF_CONFIGS_DATA = "Hn3$kW8*pQ1^zC6d";
    static constexpr std::string_view KEY_TIME_OF_COOL_DOWN_AD_ITEM_SHOP_CONFIGS_DATA =
        "Bn1!lK6*eW0^hY5r";
    static constexpr std::string_view KEY_EVENT_OPEN_SWITCH_CONFIGS_DATA = "Lu9&gM4^yQ8#oC3f";
    static constexpr std::string_view KEY_GEM_AMOUNT_FOR_RENAME_CONFIGS_DATA = "Ew1^hT6$oC0@rJ5g";
    static constexpr std::string_view KEY_SHOP_ITEMS_DATA = "Ti4%aL8*xE3+mU9c";
    static constexpr std::string_view KEY_SHOP_DATA_ENABLE_SYSTEM = "Ry6#wE1%kZ4&bN9s";

    void Awake() override;
    void OnDestroy() override;

    // --- Named items; each save clears its item's sync mark (SetHelp3 and the account none). ---
    void SetHelp1(int gems);
    /// Stored gems, or help1 when missing.
    int ReadHelp1() const;
    void SetHelp2(int coins);
    /// Stored coins, or help2 when missing.
    int ReadHelp2() const;
    void SetHelp3(int money);
    /// The server's balances: stored without touching the coins-and-gems mark, since the server
    /// already has them.
    void SetHelp1FromServer(int gems);
    void SetHelp2FromServer(int coins);
    /// Stored money, or help3 when missing.
    int ReadHelp3() const;
    void SaveFlips(int flips);
    int LoadFlips() const;
    /// Total air time in seconds.
    void SaveAirTime(float seconds);
    float loadAirTime() const;
    void SaveMissionSwitchs(int switches);
    int LoadMissionSwitchs() const;
    void SaveMissionsLevelsData(const std::vector<MissionLevelData>& records);
    std::vector<MissionLevelData> LoadMissionsLevelsData() const;
    void SaveAdventureDistance(int distance);
    int LoadAdventureDistance() const;
    void SaveAdventureLevelData(const std::vector<AdventureLevelData>& records);
    std::vector<AdventureLevelData> LoadAdventureLevelData() const;
    void SavariSwitchs(int switches);
    void SaveBariSwitchs(int switches);
    void SaveCarDatas(const std::vector<CarData>& records);
    std::vector<CarData> LoadCarsData() const;
    /// No array: nothing is stored and no mark changes.
    void SaveDriversData(const std::optional<std::vector<int>>& driverIds);
    std::vector<int> LoadDriversData() const;
    void SaveConsumablesItems(const std::vector<ConsumableData>& stock);
    /// No array when nothing is stored, or when the stored one cannot be read.
    std::optional<std::vector<ConsumableData>> LoadConsumables() const;
    /// Keeps the decrypted text of an item whose records cannot be read under
    /// UnreadableBackupKey(key), encrypted, so that the next save of the item loses nothing;
    /// logs `itemName` and `failure`, never the text. The record loaders call it.
    static void KeepUnreadableItem(std::string_view itemName, std::string_view key,
                                   std::string_view failure);
    static std::string UnreadableBackupKey(std::string_view key) {
        return std::string(key) + ".unreadable";
    }
    void SaveAccountData(const UserAccount& account);
    /// The stored account, or a fresh one when missing, empty or unreadable.
    UserAccount LoadUserAccount() const;
    /// Stores the ban status text ("true" or "false").
    void UserBanStatus(std::string_view status);

    // --- Upload texts: the decrypted envelope as saved, none when missing or empty. ---
    std::optional<std::string> getMissionsLevelDataToString() const;
    std::optional<std::string> getAdventureLevelDataToString() const;
    std::optional<std::string> getCarDataToString() const;
    std::optional<std::string> getDriverDataToString() const;
    std::optional<std::string> GetConsumableString() const;

    // --- Restorers: store the server's text unchanged (no parsing, no mark change). ---
    void SaveMissionsLevelDataFromStringData(std::string_view text);
    void SaveAdventureLevelDataFromStringData(std::string_view text);
    void SaveSaveriLevelDataFromStringData(std::string_view text);
    void SaveBariLevelDataFromStringData(std::string_view text);
    void SaveCarDataFromStringData(std::string_view text);
    void SaveDriversDataFronStringData(std::string_view text);
    void SaveConumableDataFromString(std::string_view text);

    // --- Sync marks: true when the server already has the item's current value. ---
    bool M_IsSENDCoins_Gems() const { return mark(SyncMark::CoinsGems); }
    bool M_IsSENDFlips() const { return mark(SyncMark::Flips); }
    bool M_IsSENDAirTime() const { return mark(SyncMark::AirTime); }
    bool M_IsSENDCarData() const { return mark(SyncMark::CarData); }
    bool M_IsSENDsavari() const { return mark(SyncMark::Savari); }
    bool M_IsSENDbari() const { return mark(SyncMark::Bari); }
    bool M_IsSENDMissionsData() const { return mark(SyncMark::MissionsData); }
    bool M_IsSENDadventure() const { return mark(SyncMark::Adventure); }
    bool M_IsSENDdriversData() const { return mark(SyncMark::DriversData); }
    bool M_IsSENDconsumablesData() const { return mark(SyncMark::ConsumablesData); }
    /// Every mark sent, after a successful sync.
    void ClearMarks();
    /// Saves of each item so far in this run, one counter per mark; never stored.
    using MarkCounters = std::array<std::uint64_t, 10>;
    /// The counters now: taken when a sync form is built.
    MarkCounters SnapshotMarkCounters() const { return markChanges_; }
    /// Sets the marks of the items not saved since `snapshot`, after a successful sync: an item
    /// saved while the request was in flight keeps its mark clear and goes with the next sync.
    void ClearMarksUnchangedSince(const MarkCounters& snapshot);
    /// Every mark sent and written, also after a wipe (the account recovery's last step).
    void MarkLocalProgressAsSyncedWithServer();

    // --- Kept server configuration (lists: empty when missing, none when unreadable; numbers:
    // 10 when missing). ---
    void SaveCarAmountWithJsonArrayString(std::string_view json);
    bool ChechHasCarAmountData() const;
    std::optional<std::vector<CarAmountsConfigsData>> GetCarAmountData() const;
    void SaveWheelRingAmountConfigWithJsonArrayString(std::string_view json);
    bool ChechHasWheelRingAmountData() const;
    std::optional<std::vector<WheelRingsHub::WheelRingBasicAmountData>> GetWheelRingsAmountData()
        const;
    void SaveCarVariablesConfigsWithJsonArrayString(std::string_view json);
    bool ChechHasCarVariablesConfigsData() const;
    std::optional<std::vector<CarVariableConfigsData>> GetCarVariablesConfig() const;
    void SaveCarNeedSwitchOpenJsonArrayString(std::string_view json);
    bool ChechHasCarNeedSwitchOpenJsonData() const;
    std::optional<std::vector<CarNeedSwitchConfig>> GetCarNeedSwitchConfigs() const;
    void SaveAdventureOpenSwitchConfig(int switches);
    bool ChechHasAdventureOpenSwitchConfig() const;
    int GetAdventureOpenSwitchConfig() const;
    void SaveMissionRewardAndRentConfig(std::string_view json);
    bool CheckHasMissionRewardAndRentsConfig() const;
    std::optional<std::vector<MissionRewardAndRentConfigData>> GetMissionRewardAndRentConfig() const;
    void SaveAdventureCoinBoxConfig(std::string_view json);
    bool CheckHasAdventureCoinboxConfigs() const;
    std::optional<std::vector<AdventureCoinBoxConfigData>> GetAdventureCoinboxConfigs() const;
    void SaveWOF_ItemsConfigsWithJsonArrayString(std::string_view json);
    bool ChechHasWOF_itemsConfigsData() const;
    std::optional<std::vector<WheelOfFortuneItemConfig>> GetWOF_ItemsConfig() const;
    void SaveCarColorsConfigsArrayString(std::string_view json);
    bool ChechHasCarColorsConfigsData() const;
    std::optional<std::vector<CarColorsConfigData>> GetCarColorsConfigs() const;
    void SaveConsumableItemsConfigsArrayString(std::string_view json);
    bool CheckHasConsumableItemsConfigsData() const;
    std::optional<std::vector<ConsumableItemConfigData>> GetConsumableItemsConfigs() const;
    void SaveAdventureOpenDistanceConfigsArrayString(std::string_view json);
    bool CheckAdventureOpenDistanceConfigsData() const;
    std::optional<std::vector<AdventureDistanceOpenConfig>> GetAdventureOpenDistanceConfigsData()
        const;
    void SaveDriverGemAmountsConfigsArrayString(std::string_view json);
    bool CheckHasDriverGemAmountsConfigsData() const;
    std::optional<std::vector<DriverConfigData>> GetDriverGemAmountsConfigsData() const;
    /// Seconds of the wheel-of-fortune cooldown.
    void SaveTimeOfCoolDownWOFConfig(int value);
    bool ChechHasTimeOfCoolDownWOFConfig() const;
    int GetTimeOfCoolDownWOFConfig() const;
    /// Seconds of the shop's free-coin cooldown.
    void SaveTimeOfCoolShopAdItemConfig(int value);
    bool ChechHasTimeOfCoolShopAdItemConfig() const;
    int GetTimeOfCoolShopAdItemConfig() const;
    void SaveEventOpenSwitchNeedConfig(int switches);
    bool CheckHasEventOpenSwitchNeedConfig() const;
    int GetEventOpenSwitchNeedConfig() const;
    /// Gems a rename costs.
    void SaveGemAmountForRenameConfig(int gems);
    bool CheckHasGemAmountForRenameConfig() const;
    int GetGemAmountForRenameConfig() const;

    /// Stores the catalogue text as given.
    void SaveShopItems(std::string_view json);
    /// The catalogue; empty when missing or unreadable (with an error line).
    std::vector<ShopItemData> LoadShopItemsData() const;
    void SaveShopEnableSystem(const Shop::ShopEnablingData& record);
    bool CheckIsHasShopEnableSystemData() const;
    /// None when missing or unreadable (with an error line).
    std::optional<Shop::ShopEnablingData> GetSavedShopEnableSystem() const;
    void RemoveShopEnableConfigFromPrefs();

    static void SaveBoolData(std::string_view key, bool value);
    /// True only when the stored integer is 1; false when missing.
    static bool LoadBoolData(std::string_view key);

    static void SaveIntData(std::string_view key, int value, bool encrypt);
    /// defaultReturn when missing (or, encrypted, when the stored text is empty).
    static int LoadIntData(std::string_view key, bool isEncrypted, int defaultReturn);

    static void SaveFloatData(std::string_view key, float value, bool encrypt);
    /// Plain: 0 when missing. Encrypted values have no missing default: ask HasData first.
    static float LoadFloatData(std::string_view key, bool isEncrypted);

    static void SaveStringData(std::string_view key, std::string_view value, bool encrypt);
    /// `defult` when the stored text is missing or empty.
    static std::string LoadStringData(std::string_view key, bool isEncrypted, std::string_view defult);

    template <typename T>
    static void SaveCustomeArrayData(const std::vector<T>& array, std::string_view key, bool encrypt) {
        SaveText(key, JsonHelper::ToJson(array), encrypt);
    }
    /// An empty array when missing or empty; no array for a text without "Items".
    template <typename T>
    static std::optional<std::vector<T>> LoadCustomeArrayData(std::string_view key, bool isEncrypted) {
        const std::optional<std::string> text = LoadText(key, isEncrypted);
        if (!text) return std::vector<T>{};
        return JsonHelper::FromJsonArray<T>(*text);
    }

    template <typename T>
    static void SaveCustomeData(const T& value, std::string_view key, bool encrypt) {
        SaveText(key, JsonHelper::ToJson(value), encrypt);
    }
    /// No value (the type's default) when missing or empty, else the stored "item".
    template <typename T>
    static std::optional<T> LoadCustomeData(std::string_view key, bool isEncrypted) {
        const std::optional<std::string> text = LoadText(key, isEncrypted);
        if (!text) return std::nullopt;
        return JsonHelper::FromJson<T>(*text);
    }

    static bool HasData(std::string_view key);
    /// Deletes the key and saves when it is present; otherwise does nothing.
    static void ClearData(std::string_view key);

    /// Runs the action; a failure is written to the error log as "[name] failed: reason" and
    /// the call returns normally, so one bad piece of server data does not stop the others.
    static void SafeParsingInTryCatchMode(std::string_view name, const std::function<void()>& action);

    /// The wipe: deletes every preference item of every subsystem and saves. When a quit follows
    /// it before anything else is saved, every later write of the save layer is refused (one
    /// log line), so that pause and destroy saves cannot bring this run's progress back.
    void ClearAllLocalData();
    /// The wipe through the registered save layer, or straight on storage when there is none.
    static void WipeDeviceData();
    /// The wipe after a saved value was found damaged (`what` says which, never its value):
    /// the store file is first copied to "<store>.before-wipe" (replacing an older copy), then
    /// wiped, and one error line names the damage and the copy.
    static void WipeDamagedSave(std::string_view what);

    /// Holds back the saves of the writes made while it lives (nested ones included) and
    /// commits them as one transaction when the outermost ends, so that a kill never keeps one
    /// without the other, and a step that writes many items (a run's end) syncs the disk once.
    class OneCommit {
    public:
        OneCommit() { ++openCommits_; }
        ~OneCommit();
        OneCommit(const OneCommit&) = delete;
        OneCommit& operator=(const OneCommit&) = delete;
    };

    static void Log(std::string_view message);

private:
    enum class SyncMark {
        CoinsGems,
        Flips,
        AirTime,
        CarData,
        Savari,
        Bari,
        MissionsData,
        Adventure,
        DriversData,
        ConsumablesData,
        Count
    };
    static constexpr std::size_t kMarkCount = static_cast<std::size_t>(SyncMark::Count);
    static_assert(kMarkCount == std::tuple_size_v<MarkCounters>);

    bool mark(SyncMark m) const { return marks_[static_cast<std::size_t>(m)]; }
    /// Runs the item's save and clears its mark, both in one commit.
    void SaveMarked(SyncMark m, const std::function<void()>& save);
    /// The mark as not sent; written at once when it changes.
    void ClearMark(SyncMark m);
    void SetAllMarksSent();
    /// Only the registered instance writes marks, and none after the wipe.
    bool PersistsMarks() const;
    void writeMark(SyncMark m);
    void LoadMarks();
    void saveMarks();

    static engine::Preferences& Storage();
    /// Applies one change to storage and saves it (or leaves it to the open OneCommit); false
    /// when writes are refused after the wipe.
    static bool Write(const std::function<void(engine::Preferences&)>& change);
    /// True after the wipe once a quit is pending; the first refusal is logged.
    static bool WritesRefused();
    static void saveString(std::string_view key, std::string_view text);
    /// The stored string; empty when missing.
    static std::string LoadString(std::string_view key);
    /// Stores a text plain, or as the envelope of its cipher bytes.
    static void SaveText(std::string_view key, std::string_view text, bool encrypt);
    /// The text inside a stored cipher envelope; nothing after a failed decryption (and wipe).
    static std::optional<std::string> DecryptStored(std::string_view stored, std::string_view key);
    static void DeleteAllItems();
    /// Copies the committed store file beside itself; returns the copy. Throws StorageError.
    static std::filesystem::path CopyAsideBeforeWipe();
    /// The stored text (decrypted when asked), or nothing when missing, empty or wiped.
    static std::optional<std::string> LoadText(std::string_view key, bool isEncrypted);
    void log(std::string_view message) const;

    std::array<bool, kMarkCount> marks_{};
    MarkCounters markChanges_{};
    bool _suppressMarkPersistOnDestroy = false;
    static inline int openCommits_ = 0;
    // Kept beyond the instance, which the quit destroys before the components that still save.
    static inline bool wipedThisRun_ = false;
    static inline bool refusalLogged_ = false;
};

}  // namespace DataSaving
