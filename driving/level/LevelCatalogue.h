// The level catalogue: every mission and adventure level of the game, read from a data file.
#pragma once

#include <filesystem>
#include <memory>
#include <string_view>
#include <vector>

#include "driving/level/LevelRecords.h"

struct LevelCatalogue {
    /// Taxi and freight missions in list order; levelID is the index.
    std::vector<std::shared_ptr<MissionLevel>> missions;
    /// Adventure levels in list order; levelID is the index.
    std::vector<std::shared_ptr<AdventureLevel>> adventures;

    /// Reads and checks the file. Throws engine::data::DataFileError.
    static LevelCatalogue Load(const std::filesystem::path& file);
    /// Checks the text; `source` names it in errors. Throws engine::data::DataFileError.
    static LevelCatalogue Parse(std::string_view text, std::string_view source);
};
