// The saved record of one car the player owns, what a car may carry and its upgrade kinds.
#pragma once

#include <array>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/json/Record.h"

/// What a car may carry.
enum class CarType { JustDriver = 0, Taxi = 1, Pickup = 2, TaxiAndPickup = 3 };

/// Where a car stands for the player; stored as its number.
enum class CarStatus { Locked = 0, UnLocked = 1, Purchased = 2 };

/// The names of the car kinds, by number, as data files and analytics texts write them.
inline constexpr std::array<std::string_view, 4> kCarTypeNames{"JustDriver", "Taxi", "Pickup",
                                                               "TaxiAndPickup"};
inline constexpr std::string_view CarTypeName(CarType type) {
    return kCarTypeNames[static_cast<std::size_t>(type)];
}

/// The kinds of upgrade a car offers in its four slots.
enum class UpgradeType {
    Motor = 0,
    Tire = 1,
    Spring = 2,
    StickingToRoad = 3,
    Rotate = 4,
    Barband = 5
};

/// The names of the upgrade kinds, by number, as data files and analytics texts write them.
inline constexpr std::array<std::string_view, 6> kUpgradeTypeNames{
    "Motor", "Tire", "Spring", "StickingToRoad", "Rotate", "Barband"};
inline constexpr std::string_view UpgradeTypeName(UpgradeType type) {
    return kUpgradeTypeNames[static_cast<std::size_t>(type)];
}

/// One owned car's saved state; the short field names, in this order, are the stored and
/// uploaded JSON keys. Levels count from 0 (shown as level 1).
struct CarData {
    int CID = 0;                        ///< car id (the template's carID); -1 for no record
    CarStatus CST = CarStatus::Locked;  ///< every record created is Purchased
    int MCSLO = 0;                      ///< highest motor level bought
    int CSLS = 0;                       ///< motor level in use
    int MCTFLO = 0;                     ///< highest tire level bought
    int CTFLO = 0;                      ///< tire level in use
    int MCSPLO = 0;                     ///< highest spring level bought
    int CSPLS = 0;                      ///< spring level in use
    int MCRSLO = 0;                     ///< highest rotation level bought
    int CRSLS = 0;                      ///< rotation level in use
    int MCSTLO = 0;                     ///< highest road-grip level bought
    int CSTLS = 0;                      ///< road-grip level in use
    int MCBLO = 0;                      ///< highest strap level bought
    int CBLS = 0;                       ///< strap level in use (0..stages - 1)
    int CSC = 0;                        ///< paint in use: index into the car's colours
    int SRID = 0;                       ///< rim fitted
    std::vector<int> ORIDS;             ///< ids of the rims bought; empty when none

    /// What a car without a record reads as: id -1, locked, all zero.
    static CarData NoRecord() {
        CarData d;
        d.CID = -1;
        return d;
    }
    /// The record of a car that has just become the player's: bought, every level 0.
    static CarData Purchased(int carId) {
        CarData d;
        d.CID = carId;
        d.CST = CarStatus::Purchased;
        return d;
    }

    bool operator==(const CarData&) const = default;
};
JADDE_RECORD(CarData, CID, CST, MCSLO, CSLS, MCTFLO, CTFLO, MCSPLO, CSPLS, MCRSLO, CRSLS, MCSTLO,
             CSTLS, MCBLO, CBLS, CSC, SRID, ORIDS)

/// The record's pair of levels for one upgrade kind. The rotation pair stands before the
/// road-grip pair in the record although StickingToRoad has the lower number.
struct UpgradeLevelFields {
    int CarData::*highestBought;
    int CarData::*inUse;
};

/// The fields of `type`; none for a number outside the six kinds.
inline std::optional<UpgradeLevelFields> LevelFieldsOf(UpgradeType type) {
    switch (type) {
        case UpgradeType::Motor:
            return UpgradeLevelFields{&CarData::MCSLO, &CarData::CSLS};
        case UpgradeType::Tire:
            return UpgradeLevelFields{&CarData::MCTFLO, &CarData::CTFLO};
        case UpgradeType::Spring:
            return UpgradeLevelFields{&CarData::MCSPLO, &CarData::CSPLS};
        case UpgradeType::StickingToRoad:
            return UpgradeLevelFields{&CarData::MCSTLO, &CarData::CSTLS};
        case UpgradeType::Rotate:
            return UpgradeLevelFields{&CarData::MCRSLO, &CarData::CRSLS};
        case UpgradeType::Barband:
            return UpgradeLevelFields{&CarData::MCBLO, &CarData::CBLS};
    }
    return std::nullopt;
}
