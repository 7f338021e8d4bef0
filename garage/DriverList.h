// The six drivers as a designer sets them (data/characters/drivers/drivers.json): each one's
// character template, gem price of last resort and picture, with the portraits of
// portraits.json beside it. Read once at start into the engine's list, which every driver
// manager copies when it wakes.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "garage/DriversName.h"

namespace engine {
class Engine;
}

/// One driver as the data gives it; its ID is its place in the list.
struct DriverDef {
    DriversName name{};
    /// The character template seated in the car.
    std::string characterTemplate;
    /// Gems; the server's price replaces it when one is stored.
    int driverAmountGem = 0;
    /// The picture of the driver at the wheel.
    std::string drivingImageSprite;
};

struct DriverList {
    static constexpr const char* kListFile = "drivers.json";
    static constexpr const char* kPortraitsFile = "portraits.json";

    /// In id order, one per DriversName.
    std::vector<DriverDef> drivers;

    /// The list of the running engine; empty until LoadInto.
    static const DriverList& Of(engine::Engine& engine);
    /// Registers the portraits of `folder`, then reads its list into the engine's: six drivers
    /// in DriversName order, each template registered and each picture known. Throws
    /// engine::data::DataFileError naming the file and the field.
    static void LoadInto(engine::Engine& engine, const std::filesystem::path& folder);
};
