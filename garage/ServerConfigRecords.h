// Rows of the car, wheel-of-fortune, consumable and driver tuning that the server sends and the
// save layer keeps; their meaning belongs to the readers in the garage and economy.
#pragma once

#include <string>
#include <vector>

#include "engine/json/Record.h"

/// Prices of one car: unlock, purchase, nine upgrades, paint, then strap upgrades.
struct CarAmountsConfigsData {
    int id = 0;
    std::vector<int> amounts;
};
JADDE_RECORD(CarAmountsConfigsData, id, amounts)

/// Tuning values of one car, as texts that the garage parses.
struct CarVariableConfigsData {
    int id = 0;
    std::vector<std::string> values;
};
JADDE_RECORD(CarVariableConfigsData, id, values)

/// Mission switches that open one car.
struct CarNeedSwitchConfig {
    int id = 0;
    int ns = 0;
};
JADDE_RECORD(CarNeedSwitchConfig, id, ns)

/// One item of the wheel of fortune.
struct WheelOfFortuneItemConfig {
    int index = 0;
    std::vector<std::string> values;
};
JADDE_RECORD(WheelOfFortuneItemConfig, index, values)

/// Paint palette of one car, 8-digit hex colours RRGGBBAA.
struct CarColorsConfigData {
    int id = 0;
    std::vector<std::string> values;
};
JADDE_RECORD(CarColorsConfigData, id, values)

/// Rules of one consumable.
struct ConsumableItemConfigData {
    int id = 0;
    std::vector<int> values;
};
JADDE_RECORD(ConsumableItemConfigData, id, values)

/// Gem price of one driver.
struct DriverConfigData {
    int id = 0;
    int amount = 0;
};
JADDE_RECORD(DriverConfigData, id, amount)
