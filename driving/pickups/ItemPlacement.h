// Places a level's pickups along its road, before the game runs (the game has no scene editor):
// coins by value, coin boxes with growing amounts, gems with ids that continue the level's,
// and fuel gallons, each on the ground below a running x position.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "driving/level/LevelFile.h"
#include "driving/pickups/PickupsDef.h"
#include "engine/data/DataFileReader.h"

struct PlacementSettings {
    /// The x where placing starts, and the height used where no ground is found.
    engine::Vector2 handlePos;
    /// Where each kind starts instead of handlePos x, so kinds need not share their first spot.
    std::optional<float> coinStart, coinBoxStart, gemStart, fuelGallonStart;
    float coinHeight = 1.0f, coinDistance = 2.0f;
    /// The value of each coin to place, in road order.
    std::vector<int> coins;
    float coiBoxHeight = 1.0f, coinBoxDistance = 50.0f;
    int CoinBoxNumbers = 0;
    int _basicCoinBoxAmount = 0, _rateOfAddCoinBoxAmount = 0;
    float gemHeight = 1.5f, gemDistance = 50.0f;
    int gemNumbers = 0;
    float fuelGallonHeight = 0.6f, fuelGallonDistance = 80.0f;
    int fuelGallonNumbers = 0;

    /// Reads the "fill" object of a level's "pickups" section.
    static PlacementSettings Read(const engine::data::DataFileReader& fill);
};

class ItemPlacement {
public:
    /// The height of the first ground met by a ray from (x, 100) straight down over 200 units.
    using Ground = std::function<std::optional<float>(float x)>;

    /// Nothing but coins is placed beyond `endX`.
    ItemPlacement(PlacementSettings settings, float endX, Ground ground);

    void CreateCoins(PickupsDef& pickups) const;
    /// Appends the coin boxes, then sorts them into road order.
    void CreateCoinBox(PickupsDef& pickups) const;
    /// Gem ids continue after the highest id the level has.
    void CreateGem(PickupsDef& pickups) const;
    void CreatFuelGallon(PickupsDef& pickups) const;

    /// Orders the boxes by x (the earlier one first on equal x).
    static void SortCoinBoxes(std::vector<PickupsDef::CoinBox>& boxes);
    /// Every road coin of the level.
    static int GetAllRoadCoins(const PickupsDef& pickups);

    /// The ground of a level's tracks.
    static Ground TrackGround(const std::vector<TrackDef>& tracks);

private:
    /// The x of item `i` from `start` (handlePos x when empty) with `step` between items.
    float XFor(std::optional<float> start, int i, float step) const;
    /// On the ground below x, raised by `height`.
    engine::Vector2 OnGround(float x, float height) const;

    PlacementSettings settings_;
    float endX_;
    Ground ground_;
};

namespace LevelFill {

/// Fills the level file's "pickups" section as its "pickups.fill" asks and writes the file back
/// at once; the rest of the file keeps its content and key order. Returns what was placed, as
/// a line for the console. Throws engine::data::DataFileError naming the file and the field.
std::string Fill(const std::filesystem::path& file);

}  // namespace LevelFill
