// The server's car tables (switch thresholds, prices, tuning, paint colours) written into the car templates,
// so that every car built afterwards, in the showroom, a level or an event, carries them.
#pragma once

#include <memory>
#include <vector>

#include "garage/ServerConfigRecords.h"

struct CarTemplateDef;

namespace DataSaving {
class DataManager;
}

struct CarServerTables {
    /// "car_open_switchs": mission switches that open each car.
    std::vector<CarNeedSwitchConfig> switches;
    /// "car_amounts": gem and coin price, nine upgrade prices, paint price, strap prices.
    std::vector<CarAmountsConfigsData> amounts;
    /// "car_values": forty tuning texts.
    std::vector<CarVariableConfigsData> values;
    /// "car_colors": the paint palette as RRGGBBAA texts, in the car's palette order.
    std::vector<CarColorsConfigData> colors;

    /// The tables the save layer keeps; one missing or unreadable has no rows.
    static CarServerTables Stored(const DataSaving::DataManager& save);

    /// Writes each car's first row of each table into its template, in list order. A car
    /// without a row, a position the row lacks and a value that does not parse keep the
    /// template's value; a short row is logged. A colour row shorter than the car's palette
    /// changes no colour (logged); a colour text that does not parse keeps that colour (logged). When the catalogue positions (Order) that
    /// result are not 0..N-1 each once, every car gets back the position it had before.
    void ApplyTo(const std::vector<std::shared_ptr<CarTemplateDef>>& cars) const;
};
