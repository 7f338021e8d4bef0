// One consumable kind: prices, stock and its record.
#include "garage/ConsumableItem.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "driving/level/LevelsDataManagers.h"
#include "engine/core/Log.h"
#include "engine/platform/Services.h"
#include "garage/ConsumablesManager.h"

// Keeps one consumable kind's stock and works out its unlock state and unit price from the
// player's mission switches. Count is the working number, and Add and Mine copy it into the shared
// record `data`, which the owning manager also lists. Neither writes to disk; they only tell the
// owner that something changed.
int CurrentMissionSwitchs() {
    return LevelsDataManagers::Instance ? LevelsDataManagers::Instance->missionSwithchs : 0;
}

bool ConsumableItem::IsUnlocked() const { return CurrentMissionSwitchs() >= unLockAfterSwitch; }

bool ConsumableItem::IsCanWatch() const {
    return CurrentMissionSwitchs() >= canShowItemAfterSwitch;
}

int ConsumableItem::PriceOnUserSwitchs() const { return PriceAtSwitchs(CurrentMissionSwitchs()); }

// With unlock 10, BasicPrice 5, a range of 4 and 2 gems per step, 19 switches give 9 / 4 = 2 steps
// and a price of 9. Less than one range below the threshold still costs 5, but 5 switches give -1
// step and a price of 3.
int ConsumableItem::PriceAtSwitchs(int switches) const {
    // Integer division truncating toward zero, in 64 bits so a large server value cannot wrap.
    const std::int64_t steps =
        rangeSwithNumperForChangePrice == 0
            ? 0
            : (std::int64_t{switches} - unLockAfterSwitch) / rangeSwithNumperForChangePrice;
    const std::int64_t price = BasicPrice + steps * CountOfAddAfterRange;
    return static_cast<int>(std::clamp<std::int64_t>(price, 0, INT_MAX));
}

void ConsumableItem::Add(int addCount, std::string_view source) {
    Count += addCount;
    if (!isDataRefrenceAddedToArray) {
        data = std::make_shared<ConsumableData>(ConsumableData{id, Count});
        isDataRefrenceAddedToArray = true;
        if (owner) owner->AddConsumableRefrenceData(data);
    }
    // The manager's list holds this same object, so its next save picks up the new number.
    data->n = Count;
    if (owner) owner->MarkChanged();
    engine::platform::Services::GameAnalytics().DesignEvent(
        "AddConsumable:" + name + ":" + std::string(source) + ":" +
            std::to_string(CurrentMissionSwitchs()),
        addCount);
}

bool ConsumableItem::Mine() {
    // Refusing here keeps a use from taking the stock below 0.
    if (Count <= 0) return false;
    --Count;
    if (data) data->n = Count;
    if (owner) owner->MarkChanged();
    return true;
}

void ConsumableItem::SetDefaulValuesFromConfigs(const ConsumableItemConfigData& row) {
    // In the server's column order; note that [8] is the reload and [9] the use's length.
    int* const fields[] = {&startCount,       &canShowItemAfterSwitch,
                           &unLockAfterSwitch, &BasicPrice,
                           &amountOnFirstBuy, &rangeSwithNumperForChangePrice,
                           &CountOfAddAfterRange, &CountOfBuyInPopup,
                           &timeOfLoad,       &timeOnProssec};
    constexpr std::size_t kValues = std::size(fields);
    if (row.values.size() < kValues)
        engine::Log::Error("ConsumableItemConfigData of " + name + " has " +
                           std::to_string(row.values.size()) + " of its " +
                           std::to_string(kValues) + " values; the rest keep theirs");
    // Values past the tenth are ignored. A row of seven leaves CountOfBuyInPopup and both timings
    // as they were. Count is not among the fields, so a server row does not alter the player's
    // stock.
    for (std::size_t i = 0; i < std::min(kValues, row.values.size()); ++i)
        *fields[i] = row.values[i];
}

void ConsumableItem::InitData(std::shared_ptr<ConsumableData> record,
                              bool isDataRefrenceAddedToArray_) {
    data = std::move(record);
    isDataRefrenceAddedToArray = isDataRefrenceAddedToArray_;
    // Without a record Count keeps its present value.
    if (data) Count = data->n;
}
