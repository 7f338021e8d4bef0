// Reading and checking the level catalogue file (format in docs/data-formats.md).
#include "driving/level/LevelCatalogue.h"

#include <array>
#include <limits>
#include <string>

#include "engine/data/DataFileReader.h"

namespace {

using Json = nlohmann::json;

using engine::data::DataFileReader;

constexpr int kLargest = std::numeric_limits<int>::max();

int Count(const DataFileReader& entry, std::string_view name) {
    return entry.IntWithin(name, 0, kLargest, 0);
}

constexpr std::array<std::string_view, 4> kCarTypes = {"JustDriver", "Taxi", "Pickup",
                                                       "TaxiAndPickup"};
constexpr std::array<std::string_view, 2> kMissionTypes = {"Savari", "Bari"};

void ReadCommon(const DataFileReader& reader, Level& level, int index, LevelType type) {
    level.levelID = index;
    level.levelType = type;
    level.levelName = reader.Name("levelName");
    level.SceneName = reader.Name("SceneName");
    level.allowCarType = static_cast<CarType>(reader.Choice("allowCarType", kCarTypes));
    level.baner = reader.Text("baner", "");
    level.levelDistance = Count(reader, "levelDistance");
}

std::shared_ptr<MissionLevel> ReadMission(const DataFileReader& reader, int index) {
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

}  // namespace

LevelCatalogue LevelCatalogue::Parse(std::string_view text, std::string_view source) {
    return engine::data::ReadDataText(text, std::string(source), ReadCatalogue);
}

LevelCatalogue LevelCatalogue::Load(const std::filesystem::path& file) {
    return engine::data::ReadDataFile(file, ReadCatalogue);
}
