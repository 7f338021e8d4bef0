// Upgrade levels and prices.
#include "garage/CarUpgrades.h"

#include <algorithm>

#include "driving/car/Car.h"
#include "garage/GarageManager.h"

namespace CarUpgrades {

// Record levels are first clamped against the top computed here, then turned into one price code
// per slot. Straps count stages from 0, so 4 stages give a top of 3, and no stages give 0, not -1,
// which keeps the clamp ranges valid.
int TopLevel(UpgradeType type, int strapStages) {
    if (type == UpgradeType::Barband) return std::max(strapStages - 1, 0);
    return GarageManager::NumberOfCanUpgradeItems;
}

SlotLevels Read(const CarData& record, UpgradeType type, int strapStages) {
    SlotLevels levels;
    levels.top = TopLevel(type, strapStages);
    const std::optional<UpgradeLevelFields> fields = LevelFieldsOf(type);
    if (!fields) return levels;
    // Must precede the next clamp, which uses this result as its upper bound. With a top of 3, a
    // stored 9 bought and 5 in use both read as 3.
    levels.highestBought = std::clamp(record.*(fields->highestBought), 0, levels.top);
    levels.inUse = std::clamp(record.*(fields->inUse), 0, levels.highestBought);
    return levels;
}

int PriceCode(const SlotLevels& levels, const std::vector<int>& prices) {
    if (levels.inUse < levels.highestBought) return kFreeStep;
    if (levels.inUse >= levels.top) return kTopLevel;
    // With level 2 bought and in use, the step to level 3 costs prices[2].
    const auto next = static_cast<std::size_t>(levels.highestBought);
    return next < prices.size() ? prices[next] : kTopLevel;
}

std::array<int, 4> SlotPrices(const Car& car, const CarData& record) {
    const int stages = static_cast<int>(car.barbands.size());
    std::array<int, 4> codes{};
    for (std::size_t slot = 0; slot < codes.size() && slot < car.upgradeTypes.size(); ++slot) {
        const UpgradeType type = car.upgradeTypes[slot];
        // Straps have a price list of their own; the other kinds share one.
        const std::vector<int>& prices =
            type == UpgradeType::Barband ? car.carBarbandsUpgradesAmount : car.carUpgradesAmount;
        codes[slot] = PriceCode(Read(record, type, stages), prices);
    }
    return codes;
}

int DrivenLevel(const CarData& record, UpgradeType type, int strapStages) {
    const std::optional<UpgradeLevelFields> fields = LevelFieldsOf(type);
    return fields ? std::clamp(record.*(fields->inUse), 0, TopLevel(type, strapStages)) : 0;
}

}  // namespace CarUpgrades
