// Applying the server's car tables to the car templates.
#include "garage/CarServerTables.h"

#include <algorithm>
#include <array>
#include <string>

#include "core/DataManager.h"
#include "driving/car/CarTemplateDef.h"
#include "engine/core/Log.h"
#include "garage/CarChildsValuesSeterTool.h"
#include "garage/ColorHelper.h"
#include "garage/ParseExtensions.h"

namespace {

// Server rows are matched to car templates by car id, and their values are written over the
// template's by position in the row. Stored collects the four tables from the save layer, and
// ApplyTo then runs the helpers here car by car. Each helper leaves the template's value alone
// where a position is absent, so a short row still applies as far as it reaches, except for
// colours, where a short row is refused whole. The catalogue positions are judged only after the
// last car, because they are valid or not as a set.
constexpr std::size_t kUpgradePrices = 9;
constexpr std::size_t kFirstUpgradePrice = 2;
constexpr std::size_t kPaintPrice = 11;
// An amounts row holds the gem price at 0, the coin price at 1, upgrade prices at 2 to 10, paint
// at 11 and strap prices from 12 on.
constexpr std::size_t kFirstStrapPrice = 12;
constexpr std::size_t kTuningValues = 40;

/// Tuning positions that are a plain decimal field of the car.
struct DecimalPosition {
    std::size_t position;
    // The field is named on Car, not on the template: the value goes into the template's tuning
    // list as a pair of field and number.
    float Car::*field;
};
constexpr std::array kDecimalPositions{
    DecimalPosition{4, &Car::basicMaxSpeed},
    DecimalPosition{5, &Car::valueForUpgradeSpeed},
    DecimalPosition{6, &Car::motorTorque},
    DecimalPosition{7, &Car::acceleration},
    DecimalPosition{9, &Car::brakeMotorTorque},
    DecimalPosition{10, &Car::basicDampingRatio_R},
    DecimalPosition{11, &Car::frequency_R},
    DecimalPosition{12, &Car::basicDampingRatio_L},
    DecimalPosition{13, &Car::frequency_L},
    DecimalPosition{14, &Car::valueForUpgradeDampingRatio},
    DecimalPosition{15, &Car::addSpeedRotaion},
    DecimalPosition{16, &Car::basicMaxRotationSpeed},
    DecimalPosition{17, &Car::valueForUpgradeMaxRotationSpeed},
    DecimalPosition{18, &Car::basicStickToRoad},
    DecimalPosition{19, &Car::valueForUpgradeStickToRoad},
    DecimalPosition{20, &Car::bodyFraction},
    DecimalPosition{21, &Car::bodyBouncing},
    DecimalPosition{22, &Car::basicTireFraction},
    DecimalPosition{23, &Car::tireBouncing},
    DecimalPosition{24, &Car::valueForUpgradeTireFraction},
};

/// Positions 26 to 37: mass and break force of the parts of each name.
struct PartPosition {
    // The mass stands here and the break force at the next position, so the roof's are at 26 and
    // 27.
    std::size_t position;
    // Both parts get the same two values; an empty name means there is no second part.
    std::array<std::string_view, 2> names;
};
constexpr std::array kPartPositions{
    PartPosition{26, {"Roof", ""}},
    PartPosition{28, {"Front door", "Back door"}},
    PartPosition{30, {"Front light", "Back light"}},
    PartPosition{32, {"Front bumper", "Back bumper"}},
    PartPosition{34, {"Box door", ""}},
    PartPosition{36, {"Front glass", "Back glass"}},
};

// The first row with the id wins, and later duplicates are ignored. The pointer leads into the
// table, so it holds only while that vector is unchanged.
template <typename Row>
const Row* RowOf(const std::vector<Row>& rows, int carId) {
    const auto it =
        std::find_if(rows.begin(), rows.end(), [carId](const Row& r) { return r.id == carId; });
    return it == rows.end() ? nullptr : &*it;
}

void LogShortRow(std::string_view table, const CarTemplateDef& car, std::size_t has,
                 std::size_t wanted) {
    engine::Log::Warning("Car tables: the " + std::string(table) + " row of car " +
                         std::to_string(car.carID) + " (" + car.carName + ") has " +
                         std::to_string(has) + " of " + std::to_string(wanted) +
                         " values; the missing ones keep the car's own");
}

// Overwrites the field's entry if there is one, so applying the tables again does not pile up
// entries for the same field.
void SetTuning(CarTemplateDef& car, float Car::*field, float value) {
    const auto it = std::find_if(car.tuning.begin(), car.tuning.end(),
                                 [field](const auto& entry) { return entry.first == field; });
    if (it != car.tuning.end())
        it->second = value;
    else
        car.tuning.emplace_back(field, value);
}

/// Sets `target` from the text when it parses as a finite decimal (and, for `positive`, above 0).
void ReadDecimal(std::string_view text, float& target, bool positive = false) {
    const std::optional<float> value = ParseExtensions::TryToFloat(text);
    if (value && (!positive || *value > 0.0f)) target = *value;
}

void ApplyAmounts(const CarAmountsConfigsData& row, CarTemplateDef& car) {
    const std::vector<int>& a = row.amounts;
    const bool straps = car.carType == CarType::Pickup || car.carType == CarType::TaxiAndPickup;
    // A pickup with 4 strap prices wants 12 + 4 = 16 values, a plain taxi 12. With 14 values the
    // pickup is logged as short, yet its first two strap prices are still replaced.
    const std::size_t wanted =
        kFirstStrapPrice + (straps ? car.carBarbandsUpgradesAmount.size() : 0);
    if (a.size() < wanted) LogShortRow("car_amounts", car, a.size(), wanted);
    // Bounds check for every read of the row: past its end the target is left as it was.
    const auto take = [&a](std::size_t position, int& target) {
        if (position < a.size()) target = a[position];
    };
    take(0, car.amountGemToOpenLock);
    take(1, car.carAmount);
    // Makes room for all nine targets before they are written by index; existing prices survive
    // the resize, and entries it adds start at 0.
    car.carUpgradesAmount.resize(kUpgradePrices);
    for (std::size_t k = 0; k < kUpgradePrices; ++k)
        take(kFirstUpgradePrice + k, car.carUpgradesAmount[k]);
    take(kPaintPrice, car.changeColorAmount);
    if (straps && a.size() > kFirstStrapPrice)
        for (std::size_t k = 0; k < car.carBarbandsUpgradesAmount.size(); ++k)
            take(kFirstStrapPrice + k, car.carBarbandsUpgradesAmount[k]);
}

// The match is exact, case included; every other text, an empty one too, gives TaxiAndPickup.
CarType CarTypeNamed(std::string_view text) {
    if (text == "Taxi") return CarType::Taxi;
    if (text == "Bari") return CarType::Pickup;
    return CarType::TaxiAndPickup;
}

void ApplyValues(const CarVariableConfigsData& row, CarTemplateDef& car) {
    const std::vector<std::string>& v = row.values;
    if (v.size() < kTuningValues) LogShortRow("car_values", car, v.size(), kTuningValues);
    // Null means the row ends before this position, which differs from a text that is present but
    // does not parse; the numeric reads below keep the old value in both cases.
    const auto at = [&v](std::size_t position) -> const std::string* {
        return position < v.size() ? &v[position] : nullptr;
    };
    if (const std::string* order = at(0))
        car.Order = ParseExtensions::TryToInt(*order).value_or(car.Order);
    // A mass must be above 0, so a text of "0" leaves the template's mass in place.
    if (const std::string* mass = at(1)) ReadDecimal(*mass, car.bodyMass, true);
    if (const std::string* kind = at(2)) car.carType = CarTypeNamed(*kind);
    for (const DecimalPosition& p : kDecimalPositions) {
        const std::string* text = at(p.position);
        if (!text) continue;
        // Unlike the masses, these fields have no sign check: zero and negative numbers are taken
        // too.
        if (const std::optional<float> value = ParseExtensions::TryToFloat(*text))
            SetTuning(car, p.field, *value);
    }
    // A text other than the three known ones matches no branch and leaves the side unchanged.
    if (const std::string* side = at(8)) {
        if (*side == "R") car.powerSide = PowerSide::Right;
        if (*side == "L") car.powerSide = PowerSide::Left;
        if (*side == "RL") car.powerSide = PowerSide::TwoPower;
    }
    if (const std::string* tank = at(25)) ReadDecimal(*tank, car.bakSpace, true);
    for (const PartPosition& p : kPartPositions) {
        const std::string* mass = at(p.position);
        const std::string* force = at(p.position + 1);
        // The mass decides whether the pair is used at all. A row of 27 values ends at position
        // 26, so the roof's mass is passed on with an empty force text.
        if (!mass) continue;
        for (std::string_view name : p.names)
            if (!name.empty())
                CarChildsValuesSeterTool::ApplyChildMassAndBreakForceValues(car, name, *mass,
                                                                            force ? *force : "");
    }
    if (const std::string* mass = at(38)) ReadDecimal(*mass, car.back.mass, true);
    if (const std::string* mass = at(39)) ReadDecimal(*mass, car.front.mass, true);
}

void ApplyColors(const CarColorsConfigData& row, CarTemplateDef& car) {
    // Checked before any write, so a short row cannot leave a half-changed palette. Surplus values
    // in a longer row are ignored.
    if (row.values.size() < car.colors.size()) {
        engine::Log::Error(
            "CarColorsConfigData is null or carColorsConfigData.values length is < cs.colors.Length");
        return;
    }
    for (std::size_t j = 0; j < car.colors.size(); ++j) {
        const std::string& text = row.values[j];
        // An empty text keeps the template's colour without a log entry.
        if (text.empty()) continue;
        // Parsed into a local first, so the palette entry changes only on success.
        engine::render::Color colour;
        if (ColorHelper::TryParseHex8(text, colour))
            car.colors[j] = colour;
        else
            engine::Log::Error("Color " + text + " from server config is invalid for car " +
                               car.carName);
    }
}

// N values within 0..N-1 and without a repeat must cover each position once, so no separate search
// for gaps is needed. For three cars, 0, 2, 1 passes; 0, 1, 1 fails on the repeat and 0, 1, 3 on
// the range.
bool IsPermutation(const std::vector<std::shared_ptr<CarTemplateDef>>& cars) {
    std::vector<bool> seen(cars.size(), false);
    for (const auto& car : cars) {
        // The range test must come before the lookup: a negative Order cast to size_t would index
        // far outside the vector.
        if (car->Order < 0 || car->Order >= static_cast<int>(cars.size())) return false;
        if (seen[static_cast<std::size_t>(car->Order)]) return false;
        seen[static_cast<std::size_t>(car->Order)] = true;
    }
    return true;
}

}  // namespace

CarServerTables CarServerTables::Stored(const DataSaving::DataManager& save) {
    CarServerTables tables;
    // Amounts are requested directly, while the other three tables are loaded only if the save
    // layer reports them; either way an absent table ends up empty.
    tables.amounts = save.GetCarAmountData().value_or(std::vector<CarAmountsConfigsData>{});
    if (save.ChechHasCarNeedSwitchOpenJsonData())
        tables.switches =
            save.GetCarNeedSwitchConfigs().value_or(std::vector<CarNeedSwitchConfig>{});
    if (save.ChechHasCarVariablesConfigsData())
        tables.values =
            save.GetCarVariablesConfig().value_or(std::vector<CarVariableConfigsData>{});
    if (save.ChechHasCarColorsConfigsData())
        tables.colors = save.GetCarColorsConfigs().value_or(std::vector<CarColorsConfigData>{});
    return tables;
}

void CarServerTables::ApplyTo(const std::vector<std::shared_ptr<CarTemplateDef>>& cars) const {
    std::vector<int> ordersBefore;
    // Taken before any row is applied, since ApplyValues overwrites Order in place.
    for (const auto& car : cars) ordersBefore.push_back(car->Order);
    for (const auto& car : cars) {
        if (const CarNeedSwitchConfig* row = RowOf(switches, car->carID))
            car->switchToOpenCar = row->ns;
        if (const CarAmountsConfigsData* row = RowOf(amounts, car->carID)) ApplyAmounts(*row, *car);
        if (const CarVariableConfigsData* row = RowOf(values, car->carID)) ApplyValues(*row, *car);
        if (const CarColorsConfigData* row = RowOf(colors, car->carID)) ApplyColors(*row, *car);
    }
    // Has to wait for the whole loop: while two cars swap positions, both hold the same one for a
    // time. An empty list passes here, so size() - 1 below is never computed from 0.
    if (IsPermutation(cars)) return;
    engine::Log::Error("Car tables: the catalogue positions of car_values are not 0.." +
                       std::to_string(cars.size() - 1) +
                       " each once; every car keeps the position it had");
    // Only the positions are rolled back; prices, tuning and colours from the same tables stay
    // applied. Indexes match because both loops follow the order of the list.
    for (std::size_t i = 0; i < cars.size(); ++i) cars[i]->Order = ordersBefore[i];
}
