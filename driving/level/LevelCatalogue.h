// The level catalogue: every mission and adventure level of the game, read from a data file.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "driving/level/LevelRecords.h"

namespace engine {
class Engine;
}

/// The catalogue holds what the menus show and pay: a level's kind, rent, reward, the cars
/// allowed and its counts. A level file holds its track and scene; where both hold a fact (the
/// kind, the passengers seated, the car a direct start drives) CheckLevels compares them.
struct LevelCatalogue {
    /// The file it was read from, named in errors.
    std::string source;
    /// Taxi and freight missions in list order; levelID is the index.
    std::vector<std::shared_ptr<MissionLevel>> missions;
    /// Adventure levels in list order; levelID is the index.
    std::vector<std::shared_ptr<AdventureLevel>> adventures;

    /// Reads and checks the file. Throws engine::data::DataFileError.
    static LevelCatalogue Load(const std::filesystem::path& file);
    /// Checks the text; `source` names it in errors. Throws engine::data::DataFileError.
    static LevelCatalogue Parse(std::string_view text, std::string_view source);

    /// Checks every level against the engine's level scenes and cars: its scene is registered,
    /// of the level's kind, seats as many passengers as the level shows and starts with a car
    /// the level allows. Throws engine::data::DataFileError naming both files.
    void CheckLevels(engine::Engine& engine) const;
};
