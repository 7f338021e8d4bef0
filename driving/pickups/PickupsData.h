// The pickups of one level as its file holds them (the "pickups" section): read and checked,
// written back, and built into the level's scene.
#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <vector>

#include "driving/level/LevelSections.h"
#include "engine/core/Engine.h"
#include "engine/core/Vector.h"
#include "engine/data/DataFileReader.h"

struct PickupsData {
    struct Coin {
        engine::Vector2 at;
        int amount = 5;
    };
    struct Gem {
        int id = 0;
        engine::Vector2 at;
    };
    struct CoinBox {
        engine::Vector2 at;
        int amount = 0;
    };

    std::vector<Coin> coins;
    std::vector<Gem> gems;
    std::vector<engine::Vector2> fuel;
    /// Points above which a mission's finish-line switch waits.
    std::vector<engine::Vector2> switches;
    /// In road order.
    std::vector<CoinBox> coinBoxes;
};

struct PlacementSettings;

namespace PickupsSection {

inline constexpr const char* kKey = "pickups";

/// The section as read: its pickups and, for the placing tool, its fill block.
struct Def final : LevelSectionDef {
    PickupsData pickups;
    /// Null when the section has no fill block.
    std::shared_ptr<const PlacementSettings> fill;

    void Build(engine::Engine& engine, const LevelFile& level) const override;
};

/// Reads and checks the section: coin values with a picture, gem ids unique and not negative,
/// coin-box amounts not negative. Throws engine::data::DataFileError naming the file and the field.
PickupsData Read(const engine::data::DataFileReader& section);
/// The section's five pickup lists, in the order a level file lists them.
nlohmann::ordered_json Write(const PickupsData& pickups);
/// Builds the pickups and the level's item spawner into the scene.
void Build(engine::Engine& engine, const PickupsData& pickups);
/// The section kind, for the level sections.
LevelSection Section();

}  // namespace PickupsSection
