// Stored values read back: the text as one of the records the save layer stores (picked by the
// input's length, so every mutation that changes it tries another), through the envelopes its
// loaders use (JsonHelper over the record mapping), or as a stored number.
#include <array>

#include "backend/UserAccount.h"
#include "core/JsonHelper.h"
#include "driving/level/LevelRecords.h"
#include "engine/json/NumberText.h"
#include "fuzz/FuzzInput.h"
#include "fuzz/FuzzTargets.h"
#include "garage/CarData.h"
#include "garage/ConsumableData.h"
#include "garage/ServerConfigRecords.h"
#include "garage/Shop.h"
#include "garage/WheelRingsHub.h"

namespace {

template <typename T>
void ReadArray(std::string_view text) {
    if (const auto items = JsonHelper::FromJsonArray<T>(text)) JsonHelper::ToJson(*items);
}

template <typename T>
void ReadValue(std::string_view text) {
    if (const auto item = JsonHelper::FromJson<T>(text)) JsonHelper::ToJson(*item);
}

void ReadNumbers(std::string_view text) {
    engine::json::ParseInt(text);
    engine::json::ParseFloat(text);
}

constexpr std::array kReaders = {
    &ReadArray<std::uint8_t>,  // the cipher bytes of an encrypted value
    &ReadArray<int>,
    &ReadArray<CarData>,
    &ReadArray<MissionLevelData>,
    &ReadArray<AdventureLevelData>,
    &ReadArray<ConsumableData>,
    &ReadArray<ShopItemData>,
    &ReadArray<CarAmountsConfigsData>,
    &ReadArray<CarVariableConfigsData>,
    &ReadArray<CarNeedSwitchConfig>,
    &ReadArray<WheelOfFortuneItemConfig>,
    &ReadArray<CarColorsConfigData>,
    &ReadArray<ConsumableItemConfigData>,
    &ReadArray<DriverConfigData>,
    &ReadArray<WheelRingsHub::WheelRingBasicAmountData>,
    &ReadArray<MissionRewardAndRentConfigData>,
    &ReadArray<AdventureCoinBoxConfigData>,
    &ReadArray<AdventureDistanceOpenConfig>,
    &ReadValue<UserAccount>,
    &ReadValue<Shop::ShopEnablingData>,
    &ReadValue<std::string>,
    &ReadNumbers,
};

}  // namespace

void FuzzStoredValues(const std::uint8_t* data, std::size_t size) {
    try {
        kReaders[size % kReaders.size()](fuzz::Text(data, size));
    } catch (const engine::json::JsonError&) {
        // The loaders' one failure: reported by the caller, the default kept.
    }
}
