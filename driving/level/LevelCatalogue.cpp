// Reading and checking the level catalogue file (format in docs/data-formats.md).
#include "driving/level/LevelCatalogue.h"

#include <algorithm>
#include <array>
#include <limits>
#include <string>

#include "driving/car/CarTemplates.h"
#include "driving/level/LevelModeSection.h"
#include "driving/level/LevelScenes.h"
#include "engine/data/DataFileReader.h"

namespace {

using Json = nlohmann::json;

using engine::data::DataFileError;
using engine::data::DataFileReader;

// Reads the level catalogue into missions and adventures and, as a separate step, compares them
// with the level files. Parse and Load share ReadCatalogue and differ in where the text comes
// from; both keep the source for later messages. CheckLevels needs an engine in which the level
// files and car templates can be found. The first mismatch throws a DataFileError that names the
// place.
constexpr int kLargest = std::numeric_limits<int>::max();

// Negative numbers are out of range; the last argument makes 0 the fallback.
int Count(const DataFileReader& entry, std::string_view name) {
    return entry.IntWithin(name, 0, kLargest, 0);
}

// The position in this list is cast to MissionType, so the order must match the enumerators.
constexpr std::array<std::string_view, 2> kMissionTypes = {"Savari", "Bari"};

void ReadCommon(const DataFileReader& reader, Level& level, int index, LevelType type) {
    // The id is the entry's place in its own list. Inserting an entry renumbers those after it,
    // and a mission and an adventure may have the same id.
    level.levelID = index;
    level.levelType = type;
    level.levelName = reader.Name("levelName");
    level.SceneName = reader.Name("SceneName");
    level.allowCarType = static_cast<CarType>(reader.Choice("allowCarType", kCarTypeNames));
    level.baner = reader.Text("baner", "");
    level.levelDistance = Count(reader, "levelDistance");
}

std::shared_ptr<MissionLevel> ReadMission(const DataFileReader& reader, int index) {
    // Read before everything else, because it decides which class is created.
    const auto missionType = static_cast<MissionType>(reader.Choice("missionType", kMissionTypes));
    std::shared_ptr<MissionLevel> level;
    if (missionType == MissionType::Savari)
        level = std::make_shared<TaxiLevel>();
    else
        level = std::make_shared<FreightLevel>();
    ReadCommon(reader, *level, index, LevelType::mission);
    level->missionType = missionType;
    level->passengers = Count(reader, "passengers");
    level->Weights = Count(reader, "Weights");
    // -1 is both the lowest value taken and the fallback, so an entry without the field stays
    // distinct from car 0.
    level->carIdOpenedInLevel = reader.IntWithin("carIdOpenedInLevel", -1, kLargest, -1);
    level->reward = Count(reader, "reward");
    level->rent = Count(reader, "rent");
    return level;
}

std::shared_ptr<AdventureLevel> ReadAdventure(const DataFileReader& reader, int index) {
    auto level = std::make_shared<AdventureLevel>();
    ReadCommon(reader, *level, index, LevelType::adventure);
    level->isCommingSoon = reader.Flag("isCommingSoon", false);
    level->DistanceNeedToOpen = Count(reader, "DistanceNeedToOpen");
    level->baseAmountFirstCoinBox = Count(reader, "baseAmountFirstCoinBox");
    level->rateOfCoinBoxToAdd = Count(reader, "rateOfCoinBoxToAdd");
    return level;
}

template <typename Read>
auto ReadList(const DataFileReader& root, std::string_view name, Read&& read) {
    // The element type is whatever the reader returns, here a shared_ptr to a mission or an
    // adventure. decltype only looks at the call and does not make it.
    std::vector<decltype(read(root, 0))> levels;
    const std::vector<DataFileReader> entries = root.Objects(name);
    for (std::size_t i = 0; i < entries.size(); ++i)
        levels.push_back(read(entries[i], static_cast<int>(i)));
    return levels;
}

LevelCatalogue ReadCatalogue(const DataFileReader& root) {
    LevelCatalogue catalogue;
    catalogue.missions = ReadList(root, "missions", ReadMission);
    catalogue.adventures = ReadList(root, "adventures", ReadAdventure);
    return catalogue;
}

/// Whether the garage lists a car of kind `car` for a level allowing `level`.
bool Allows(CarType level, CarType car) {
    // The rule is not symmetric: a Taxi level takes Taxi and TaxiAndPickup cars, a TaxiAndPickup
    // level takes any car, and a JustDriver level takes none.
    switch (level) {
        case CarType::JustDriver:
            return false;
        case CarType::Taxi:
        case CarType::Pickup:
            return car == level || car == CarType::TaxiAndPickup;
        case CarType::TaxiAndPickup:
            return true;
    }
    // Reached only by a value that is none of the enumerators.
    return false;
}

std::string_view Name(CarType type) { return CarTypeName(type); }

/// Compares one catalogue level with the level file of its scene; `where` is the level's path in
/// the catalogue ("catalogue.json: /missions/0").
void CheckLevel(engine::Engine& engine, const Level& level, const std::string& where) {
    // Adds the field to the level's path, as in "catalogue.json: /missions/0/passengers: ...". It
    // always throws, so the code after a failed check can rely on what was checked.
    const auto fail = [&](std::string_view field, const std::string& problem) {
        throw DataFileError(where + "/" + std::string(field) + ": " + problem);
    };
    const LevelFile* file = LevelScenes::Find(engine, level.SceneName);
    if (!file) fail("SceneName", "no level file has the scene '" + level.SceneName + "'");
    const auto* mode = file->SectionOf<LevelModeDef>(LevelModeSection::kKey);
    // A file without a mode section counts as a test drive. No catalogue level wants that kind, so
    // the comparison below throws, and past it mode is never null.
    const LevelModeDef::Kind kind = mode ? mode->kind : LevelModeDef::Kind::TestDrive;
    const std::string fileMode = file->source + ": /mode";
    using Kind = LevelModeDef::Kind;
    const auto* mission = dynamic_cast<const MissionLevel*>(&level);
    // The wanted kind comes from the class first: whatever is not a MissionLevel is taken as an
    // adventure.
    const Kind wanted = !mission                                      ? Kind::Adventure
                        : mission->missionType == MissionType::Savari ? Kind::Taxi
                                                                      : Kind::Freight;
    // An adventure has no missionType field, so its message points at SceneName.
    if (kind != wanted)
        fail(mission ? "missionType" : "SceneName",
             "the level is '" + std::string(LevelModeSection::KindName(wanted)) + "', but " +
                 fileMode + "/kind is '" + std::string(LevelModeSection::KindName(kind)) + "'");
    // Only taxi missions are compared: a catalogue count of 3 needs exactly 3 entries in the level
    // file. A freight mission's passengers are not looked at.
    if (kind == Kind::Taxi && static_cast<int>(mode->passengers.size()) != mission->passengers)
        fail("passengers", std::to_string(mission->passengers) + ", but " + fileMode +
                               "/passengers seats " + std::to_string(mode->passengers.size()));
    const auto& cars = CarTemplates::Registered(engine);
    const auto car = std::find_if(cars.begin(), cars.end(),
                                  [&](const auto& c) { return c->carName == mode->car; });
    // This message names the level file and not the catalogue, because the unknown car name stands
    // there.
    if (car == cars.end()) throw DataFileError(fileMode + "/car: no car named '" + mode->car + "'");
    // The car is found by now, so its kind can be held against what the level allows.
    if (!Allows(level.allowCarType, (*car)->carType))
        fail("allowCarType", "'" + std::string(Name(level.allowCarType)) + "' allows no " +
                                 std::string(Name((*car)->carType)) + " car, but " + fileMode +
                                 "/car is '" + mode->car + "'");
}

}  // namespace

LevelCatalogue LevelCatalogue::Parse(std::string_view text, std::string_view source) {
    LevelCatalogue catalogue = engine::data::ReadDataText(text, std::string(source), ReadCatalogue);
    // Set after reading, since ReadCatalogue fills just the two lists; CheckLevels starts its
    // paths with it.
    catalogue.source = source;
    return catalogue;
}

LevelCatalogue LevelCatalogue::Load(const std::filesystem::path& file) {
    LevelCatalogue catalogue = engine::data::ReadDataFile(file, ReadCatalogue);
    catalogue.source = file.string();
    return catalogue;
}

// The id serves as the list index in the path, which holds because ReadCommon sets it to the
// entry's position. Missions are checked before adventures, and the first failure ends the check.
void LevelCatalogue::CheckLevels(engine::Engine& engine) const {
    for (const auto& mission : missions)
        CheckLevel(engine, *mission, source + ": /missions/" + std::to_string(mission->levelID));
    for (const auto& adventure : adventures)
        CheckLevel(engine, *adventure,
                   source + ": /adventures/" + std::to_string(adventure->levelID));
}
