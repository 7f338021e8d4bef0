// Save layer: the kept server configuration and the shop catalogue.
#include <exception>

#include "core/DataManager.h"
#include "core/StoredServerConfig.h"
#include "engine/core/Log.h"

namespace DataSaving {
namespace {

// Each descriptor ties one storage key to its record type and error text, so the Save, Has and Get
// methods of a setting cannot drift apart on the key. It is a compile-time constant and holds no
// loaded data. A new list setting needs its own descriptor and key, since two settings on one key
// would overwrite each other.
constexpr StoredConfigList<CarAmountsConfigsData> kCarAmounts{
    DataManager::KEY_CAR_AMOUNTS_DATA, "Error to pars car amoumt saved data "};
constexpr StoredConfigList<WheelRingsHub::WheelRingBasicAmountData> kWheelRingAmounts{
    DataManager::KEY_WHELL_RING_AMOUNTS_DATA, "Error to pars car wheel ring amounts saved data "};
constexpr StoredConfigList<CarVariableConfigsData> kCarVariables{
    DataManager::KEY_CAR_VARIABLES_CONFIGS_DATA, "Error to load car variables configs datas "};
constexpr StoredConfigList<CarNeedSwitchConfig> kCarOpenSwitches{
    DataManager::KEY_CAR_OPEN_SWITCHS_CONFIGS_DATA, "Error to load car need swithcs configs data "};
// Number settings hold a single int instead of a JSON list, so they take a key and no error text.
constexpr StoredConfigNumber kAdventureOpenSwitch{
    DataManager::KEY_ADVENTURE_OPEN_SWITCHS_CONFIGS_DATA};
constexpr StoredConfigList<MissionRewardAndRentConfigData> kMissionRewardsAndRents{
    DataManager::KEY_MISSIONS_REWARDS_AND_RENT_CONFIGS_DATA,
    "Error to load mission reward and rent configs data "};
constexpr StoredConfigList<AdventureCoinBoxConfigData> kAdventureCoinBoxes{
    DataManager::KEY_ADVENTURE_COIN_BOXES_CONFIGS_DATA,
    "Error to load adventure coin box configs data "};
constexpr StoredConfigList<WheelOfFortuneItemConfig> kWheelOfFortuneItems{
    DataManager::KEY_WOF_ITEMS_CONFIGS_DATA, "Error to load WOF items configs datas "};
constexpr StoredConfigList<CarColorsConfigData> kCarColors{
    DataManager::KEY_CAR_COLORS_CONFIGS_DATA, "Error to load carColorsConfigDatas "};
constexpr StoredConfigList<ConsumableItemConfigData> kConsumableItems{
    DataManager::KEY_CONSUMABLES_ITEMS_CONFIGS_DATA, "Error to load consumable item config data "};
constexpr StoredConfigList<AdventureDistanceOpenConfig> kAdventureOpenDistances{
    DataManager::KEY_ADVENTURE_DISTANCE_OPEN_CONFIGS_DATA,
    "Error to load adventure distance need to open config server "};
constexpr StoredConfigList<DriverConfigData> kDriverAmounts{
    DataManager::KEY_DRIVERS_AMOUNT_CONFIGS_DATA, "Error to load driver amount config server "};
// The two cooldowns have separate keys and descriptors, so saving one leaves the other as it was.
constexpr StoredConfigNumber kWheelOfFortuneCooldown{
    DataManager::KEY_TIME_OF_COOL_DOWN_WOF_CONFIGS_DATA};
constexpr StoredConfigNumber kShopAdItemCooldown{
    DataManager::KEY_TIME_OF_COOL_DOWN_AD_ITEM_SHOP_CONFIGS_DATA};
constexpr StoredConfigNumber kEventOpenSwitch{DataManager::KEY_EVENT_OPEN_SWITCH_CONFIGS_DATA};
constexpr StoredConfigNumber kRenameGems{DataManager::KEY_GEM_AMOUNT_FOR_RENAME_CONFIGS_DATA};
constexpr StoredConfigList<ShopItemData> kShopItems{DataManager::KEY_SHOP_ITEMS_DATA,
                                                    "Error to load shop items data "};
// The exception text is appended directly to this, hence the trailing space. The enabling data is
// a single record rather than a list, so it has no StoredConfigList and GetSavedShopEnableSystem
// does its own error handling.
constexpr std::string_view kShopEnablingError = "Error to load shop enable system data ";

}  // namespace

// Takes the configuration as JSON text, while GetCarAmountData returns typed records. The text
// must therefore match the fields of CarAmountsConfigsData; this method does no checking of its
// own before handing it over.
void DataManager::SaveCarAmountWithJsonArrayString(std::string_view json) { kCarAmounts.Save(json); }
bool DataManager::ChechHasCarAmountData() const { return kCarAmounts.Has(); }
// The result is optional, so callers must test it before use even after ChechHasCarAmountData has
// returned true. The other list getters follow the same shape, except LoadShopItemsData.
std::optional<std::vector<CarAmountsConfigsData>> DataManager::GetCarAmountData() const {
    return kCarAmounts.Get();
}

void DataManager::SaveWheelRingAmountConfigWithJsonArrayString(std::string_view json) {
    // The element type is fixed by the descriptor, not by this call: JSON meant for another list
    // would still compile here, because both are plain text.
    kWheelRingAmounts.Save(json);
}
bool DataManager::ChechHasWheelRingAmountData() const { return kWheelRingAmounts.Has(); }
std::optional<std::vector<WheelRingsHub::WheelRingBasicAmountData>>
DataManager::GetWheelRingsAmountData() const {
    return kWheelRingAmounts.Get();
}

void DataManager::SaveCarVariablesConfigsWithJsonArrayString(std::string_view json) {
    kCarVariables.Save(json);
}
bool DataManager::ChechHasCarVariablesConfigsData() const { return kCarVariables.Has(); }
std::optional<std::vector<CarVariableConfigsData>> DataManager::GetCarVariablesConfig() const {
    return kCarVariables.Get();
}

void DataManager::SaveCarNeedSwitchOpenJsonArrayString(std::string_view json) {
    kCarOpenSwitches.Save(json);
}
bool DataManager::ChechHasCarNeedSwitchOpenJsonData() const { return kCarOpenSwitches.Has(); }
std::optional<std::vector<CarNeedSwitchConfig>> DataManager::GetCarNeedSwitchConfigs() const {
    return kCarOpenSwitches.Get();
}

void DataManager::SaveAdventureOpenSwitchConfig(int switches) {
    // Takes the number itself, not JSON, and passes it on without a range check, so zero and
    // negative values are handed over too.
    kAdventureOpenSwitch.Save(switches);
}
bool DataManager::ChechHasAdventureOpenSwitchConfig() const { return kAdventureOpenSwitch.Has(); }
// A plain int leaves no room for "nothing stored". Callers that must tell a kept number from an
// absent one have to ask ChechHasAdventureOpenSwitchConfig.
int DataManager::GetAdventureOpenSwitchConfig() const { return kAdventureOpenSwitch.Get(); }

void DataManager::SaveMissionRewardAndRentConfig(std::string_view json) {
    kMissionRewardsAndRents.Save(json);
}
bool DataManager::CheckHasMissionRewardAndRentsConfig() const {
    return kMissionRewardsAndRents.Has();
}
std::optional<std::vector<MissionRewardAndRentConfigData>>
DataManager::GetMissionRewardAndRentConfig() const {
    // Rewards and rents travel together in one list under one key, so a save has to supply both
    // parts.
    return kMissionRewardsAndRents.Get();
}

void DataManager::SaveAdventureCoinBoxConfig(std::string_view json) {
    kAdventureCoinBoxes.Save(json);
}
bool DataManager::CheckHasAdventureCoinboxConfigs() const { return kAdventureCoinBoxes.Has(); }
std::optional<std::vector<AdventureCoinBoxConfigData>> DataManager::GetAdventureCoinboxConfigs()
    const {
    return kAdventureCoinBoxes.Get();
}

void DataManager::SaveWOF_ItemsConfigsWithJsonArrayString(std::string_view json) {
    kWheelOfFortuneItems.Save(json);
}
bool DataManager::ChechHasWOF_itemsConfigsData() const { return kWheelOfFortuneItems.Has(); }
std::optional<std::vector<WheelOfFortuneItemConfig>> DataManager::GetWOF_ItemsConfig() const {
    // An empty list and no list are different results here: the first is a present optional with
    // no items, the second has no value. Callers should test the optional before looking at its
    // size.
    return kWheelOfFortuneItems.Get();
}

void DataManager::SaveCarColorsConfigsArrayString(std::string_view json) { kCarColors.Save(json); }
bool DataManager::ChechHasCarColorsConfigsData() const { return kCarColors.Has(); }
std::optional<std::vector<CarColorsConfigData>> DataManager::GetCarColorsConfigs() const {
    return kCarColors.Get();
}

void DataManager::SaveConsumableItemsConfigsArrayString(std::string_view json) {
    kConsumableItems.Save(json);
}
bool DataManager::CheckHasConsumableItemsConfigsData() const { return kConsumableItems.Has(); }
std::optional<std::vector<ConsumableItemConfigData>> DataManager::GetConsumableItemsConfigs()
    const {
    return kConsumableItems.Get();
}

void DataManager::SaveAdventureOpenDistanceConfigsArrayString(std::string_view json) {
    // This list is separate from the number kept by SaveAdventureOpenSwitchConfig; updating one
    // does not update the other.
    kAdventureOpenDistances.Save(json);
}
// Despite its name this is the presence test for the list, the counterpart of the CheckHas
// methods. It does not return the distances or report on their contents.
bool DataManager::CheckAdventureOpenDistanceConfigsData() const {
    return kAdventureOpenDistances.Has();
}
std::optional<std::vector<AdventureDistanceOpenConfig>>
DataManager::GetAdventureOpenDistanceConfigsData() const {
    return kAdventureOpenDistances.Get();
}

void DataManager::SaveDriverGemAmountsConfigsArrayString(std::string_view json) {
    kDriverAmounts.Save(json);
}
bool DataManager::CheckHasDriverGemAmountsConfigsData() const { return kDriverAmounts.Has(); }
std::optional<std::vector<DriverConfigData>> DataManager::GetDriverGemAmountsConfigsData() const {
    return kDriverAmounts.Get();
}

// The value passes through without unit conversion, so the code that saves it and the code that
// reads it must agree on the unit. The same holds for the shop ad item cooldown below.
void DataManager::SaveTimeOfCoolDownWOFConfig(int value) { kWheelOfFortuneCooldown.Save(value); }
bool DataManager::ChechHasTimeOfCoolDownWOFConfig() const { return kWheelOfFortuneCooldown.Has(); }
int DataManager::GetTimeOfCoolDownWOFConfig() const { return kWheelOfFortuneCooldown.Get(); }

void DataManager::SaveTimeOfCoolShopAdItemConfig(int value) { kShopAdItemCooldown.Save(value); }
bool DataManager::ChechHasTimeOfCoolShopAdItemConfig() const { return kShopAdItemCooldown.Has(); }
int DataManager::GetTimeOfCoolShopAdItemConfig() const { return kShopAdItemCooldown.Get(); }

void DataManager::SaveEventOpenSwitchNeedConfig(int switches) { kEventOpenSwitch.Save(switches); }
bool DataManager::CheckHasEventOpenSwitchNeedConfig() const { return kEventOpenSwitch.Has(); }
// As with the other number settings, the result alone cannot show whether a value was ever saved;
// CheckHasEventOpenSwitchNeedConfig answers that.
int DataManager::GetEventOpenSwitchNeedConfig() const { return kEventOpenSwitch.Get(); }

void DataManager::SaveGemAmountForRenameConfig(int gems) { kRenameGems.Save(gems); }
bool DataManager::CheckHasGemAmountForRenameConfig() const { return kRenameGems.Has(); }
// Returns the number as the descriptor gives it; a caller that charges this price should first ask
// CheckHasGemAmountForRenameConfig whether one was kept.
int DataManager::GetGemAmountForRenameConfig() const { return kRenameGems.Get(); }

void DataManager::SaveShopItems(std::string_view json) { kShopItems.Save(json); }
std::vector<ShopItemData> DataManager::LoadShopItemsData() const {
    // Turns "none" into an empty catalogue, so callers can loop over the result without a test but
    // cannot tell a missing catalogue from an empty one. This differs from the other list getters,
    // which pass the optional on.
    return kShopItems.Get().value_or(std::vector<ShopItemData>{});
}

void DataManager::SaveShopEnableSystem(const Shop::ShopEnablingData& record) {
    // Takes a typed record and leaves the conversion to SaveCustomeData, unlike the list settings,
    // which arrive as JSON text.
    SaveCustomeData(record, KEY_SHOP_DATA_ENABLE_SYSTEM, true);
}
bool DataManager::CheckIsHasShopEnableSystemData() const {
    // Tests for the key without reading the record. It can return true while
    // GetSavedShopEnableSystem returns none, namely when the stored record cannot be read.
    return HasData(KEY_SHOP_DATA_ENABLE_SYSTEM);
}
std::optional<Shop::ShopEnablingData> DataManager::GetSavedShopEnableSystem() const {
    // None has two sources: LoadCustomeData finds no record, or it throws and the failure is
    // logged. The handler neither copies nor removes the stored record, so an unreadable one gives
    // the same error on later calls until it is saved again or cleared with
    // RemoveShopEnableConfigFromPrefs.
    try {
        return LoadCustomeData<Shop::ShopEnablingData>(KEY_SHOP_DATA_ENABLE_SYSTEM, true);
    } catch (const std::exception& e) {
        engine::Log::Error(std::string(kShopEnablingError) + e.what());
        return std::nullopt;
    }
}
// Clears the enabling record alone; the shop catalogue has its own key and is not touched.
void DataManager::RemoveShopEnableConfigFromPrefs() { ClearData(KEY_SHOP_DATA_ENABLE_SYSTEM); }

}  // namespace DataSaving
