// The "pickups" level section.
#include "driving/pickups/PickupsData.h"

#include <cmath>
#include <set>
#include <string>

#include "driving/level/LevelFile.h"
#include "driving/pickups/GemsParent.h"
#include "driving/pickups/ItemPlacement.h"
#include "driving/pickups/ItemSpawner.h"
#include "driving/pickups/PickupObjects.h"
#include "driving/pickups/PickupPictures.h"

using engine::data::DataFileReader;

namespace PickupsSection {
namespace {

using Json = nlohmann::json;

/// Within the limit of every point of a data file, so that any sum of positions stays exact.
constexpr engine::data::Range kCoordinate{-engine::data::DataLimits::kMaxCoordinate,
                                          engine::data::DataLimits::kMaxCoordinate};

// Carries a level's pickups between the level file and the scene. Read checks the section's lists
// and fills a PickupsData, Write turns one back into JSON, and Build makes the scene objects from
// it. Section ties these to the level loader: its reader returns a Def, whose Build later creates
// the pickups. Values are checked while reading, so that a bad one is reported with its field
// before any object exists.
engine::Vector2 At(const DataFileReader& item) {
    return {static_cast<float>(item.Within("x", kCoordinate)),
            static_cast<float>(item.Within("y", kCoordinate))};
}

}  // namespace

PickupsData Read(const DataFileReader& section) {
    PickupsData pickups;
    for (const DataFileReader& coin : section.OptionalObjects("coins")) {
        const int amount = coin.Int("amount", 5);
        // Checked here because making a coin without a picture would throw only during Build.
        if (!PickupPictures::HasCoin(amount))
            coin.Fail("amount", "no coin of this value (1, 5, 10, 20 or 50)");
        pickups.coins.push_back({At(coin), amount});
    }
    std::set<int> ids;
    for (const DataFileReader& gem : section.OptionalObjects("gems")) {
        // The default of -1 makes a gem without an id fail the check below, as ids have no
        // sensible default.
        const int id = gem.Int("id", -1);
        if (id < 0) gem.Fail("id", "expected a whole number, 0 or more");
        // insert reports false for an id already in the set, so the second gem with that id is the
        // one named in the error.
        if (!ids.insert(id).second)
            gem.Fail("id", "the level has another gem " + std::to_string(id));
        pickups.gems.push_back({id, At(gem)});
    }
    for (const DataFileReader& gallon : section.OptionalObjects("fuel"))
        pickups.fuel.push_back(At(gallon));
    for (const DataFileReader& point : section.OptionalObjects("switches"))
        pickups.switches.push_back(At(point));
    // Boxes keep the order of the file; nothing is sorted here.
    for (const DataFileReader& box : section.OptionalObjects("coinBoxes")) {
        const int amount = box.Int("amount", 0);
        if (amount < 0) box.Fail("amount", "expected 0 or more");
        pickups.coinBoxes.push_back({At(box), amount});
    }
    return pickups;
}

// Coordinates are widened to double before rounding, so 12.3f, stored as about 12.3000002, is
// written as 12.3. The fill block is not part of the result, so a caller that replaces a whole
// section must carry it over.
nlohmann::ordered_json Write(const PickupsData& pickups) {
    using Ordered = nlohmann::ordered_json;
    // Hundredths of a unit: the file stays readable and the places exact enough.
    auto number = [](float v) { return std::round(static_cast<double>(v) * 100.0) / 100.0; };
    auto point = [&](engine::Vector2 at) {
        return Ordered{{"x", number(at.x)}, {"y", number(at.y)}};
    };
    // Starting from array() makes an empty list come out as [] and not null.
    Ordered coins = Ordered::array(), gems = Ordered::array(), fuel = Ordered::array(),
            switches = Ordered::array(), boxes = Ordered::array();
    for (const auto& coin : pickups.coins) {
        Ordered item = point(coin.at);
        item["amount"] = coin.amount;
        coins.push_back(item);
    }
    for (const auto& gem : pickups.gems) {
        Ordered item{{"id", gem.id}};
        // Adds x and y after the id, since the ordered JSON keeps insertion order.
        item.update(point(gem.at));
        gems.push_back(item);
    }
    for (const auto at : pickups.fuel) fuel.push_back(point(at));
    for (const auto at : pickups.switches) switches.push_back(point(at));
    for (const auto& box : pickups.coinBoxes) {
        Ordered item = point(box.at);
        item["amount"] = box.amount;
        boxes.push_back(item);
    }
    return {{"coins", coins},
            {"gems", gems},
            {"fuel", fuel},
            {"switches", switches},
            {"coinBoxes", boxes}};
}

// Coins and fuel go under the spawner, gems and boxes under parents of their own, and switches get
// no shared parent.
void Build(engine::Engine& engine, const PickupsData& pickups) {
    engine::GameObject& spawnerObject = engine.CreateObject("ItemSpawner");
    spawnerObject.AddComponent<ItemSpawner>();
    engine::Transform* spawner = &spawnerObject.transform();
    for (const auto& coin : pickups.coins)
        PickupObjects::Coin(engine, spawner, coin.at, coin.amount);
    for (const auto at : pickups.fuel) PickupObjects::FuelGallon(engine, spawner, at);

    engine::GameObject& gems = engine.CreateObject("Gems parent");
    gems.AddComponent<GemsParent>();
    for (const auto& gem : pickups.gems)
        PickupObjects::Gem(engine, &gems.transform(), gem.at, gem.id);

    engine::GameObject& boxes = engine.CreateObject("CoinBoxs parent");
    auto& manager = boxes.AddComponent<Collectable::CoinBoxManager>();
    for (const auto& box : pickups.coinBoxes)
        PickupObjects::Box(engine, &boxes.transform(), box.at, box.amount);
    // Has to follow the loop, once the boxes exist under the manager's object.
    manager.RefreshTotal();

    for (const auto at : pickups.switches) PickupObjects::Switch(engine, at);
}

void Def::Build(engine::Engine& engine, const LevelFile&) const {
    // The qualified name is needed: inside Def, a plain Build would find the member and hide the
    // namespace function.
    PickupsSection::Build(engine, pickups);
}

// The returned reader runs once per section read and gives each level its own Def.
LevelSection Section() {
    return {kKey, [](const DataFileReader& section) {
                auto def = std::make_shared<Def>();
                def->pickups = Read(section);
                // Only the placing tool uses the fill block, but a broken one is caught on load.
                if (section.Has("fill"))
                    def->fill = std::make_shared<const PlacementSettings>(
                        PlacementSettings::Read(section.Child("fill")));
                return def;
            }};
}

}  // namespace PickupsSection
