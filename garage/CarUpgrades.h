// Upgrade levels and prices of a car's four slots, as the garage screen shows them and the run
// drives them. Levels count from 0; a record's levels are read within what was bought and the
// slot's top, so damaged or recovered records give no free levels and no levels past the top.
#pragma once

#include <array>
#include <vector>

#include "garage/CarData.h"

class Car;

namespace CarUpgrades {

/// Price code: the level above the one in use is already bought, so the step is free.
constexpr int kFreeStep = 0;
/// Price code: the slot is at its top level.
constexpr int kTopLevel = -2;

/// NumberOfCanUpgradeItems for motor, tire, spring, road grip and rotation; the car's strap
/// stages less one for the strap (0 for a car without straps).
int TopLevel(UpgradeType type, int strapStages);

struct SlotLevels {
    int inUse = 0;          ///< within [0, highestBought]
    int highestBought = 0;  ///< within [0, top]
    int top = 0;
};

/// The record's levels of that kind, clamped as the garage reads them.
SlotLevels Read(const CarData& record, UpgradeType type, int strapStages);

/// kFreeStep below the highest level bought; kTopLevel at the top or when `prices` has no entry
/// for the next level; else that price, prices[highestBought].
int PriceCode(const SlotLevels& levels, const std::vector<int>& prices);

/// The price codes of the four slots of an owned car, in slot order.
std::array<int, 4> SlotPrices(const Car& car, const CarData& record);

/// The level in use of that kind within [0, top]: what the car drives.
int DrivenLevel(const CarData& record, UpgradeType type, int strapStages);

}  // namespace CarUpgrades
