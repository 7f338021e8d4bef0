// Reading and checking the level catalogue file (format in docs/data-formats.md).
#include "driving/level/LevelCatalogue.h"

#include <array>
#include <fstream>
#include <limits>
#include <optional>
#include <sstream>
#include <utility>
#include <string>

#include "engine/json/Record.h"

namespace {

using Json = nlohmann::json;

/// Reads the fields of one catalogue entry; every error names the file and the field's path.
class EntryReader {
public:
    EntryReader(const Json& entry, std::string source, std::string path)
        : entry_(entry), source_(std::move(source)), path_(std::move(path)) {
        if (!entry_.is_object()) Fail(path_, "expected an object");
    }

    std::string Text(const char* name) const {
        const Json& value = Required(name);
        if (!value.is_string() || value.get_ref<const std::string&>().empty())
            Fail(Field(name), "expected a non-empty text");
        return value.get<std::string>();
    }
    std::string OptionalText(const char* name) const {
        if (!entry_.contains(name)) return {};
        if (!entry_[name].is_string()) Fail(Field(name), "expected a text");
        return entry_[name].get<std::string>();
    }
    int Count(const char* name, int fallback) const {
        if (!entry_.contains(name)) return fallback;
        const Json& value = entry_[name];
        if (!value.is_number_integer() || value.get<long long>() < 0 ||
            value.get<long long>() > std::numeric_limits<int>::max())
            Fail(Field(name), "expected a whole number of 0 or more");
        return value.get<int>();
    }
    int CarId(const char* name) const {
        if (!entry_.contains(name)) return -1;
        const Json& value = entry_[name];
        if (!value.is_number_integer() || value.get<long long>() < -1 ||
            value.get<long long>() > std::numeric_limits<int>::max())
            Fail(Field(name), "expected a car id or -1");
        return value.get<int>();
    }
    bool Flag(const char* name) const {
        if (!entry_.contains(name)) return false;
        if (!entry_[name].is_boolean()) Fail(Field(name), "expected true or false");
        return entry_[name].get<bool>();
    }
    /// One of the names; the result is its index.
    template <std::size_t N>
    int Choice(const char* name, const std::array<std::string_view, N>& names) const {
        const std::string text = Text(name);
        for (std::size_t i = 0; i < N; ++i)
            if (names[i] == text) return static_cast<int>(i);
        Fail(Field(name), "unknown value");
    }

    [[noreturn]] void Fail(const std::string& field, std::string_view problem) const {
        throw LevelCatalogueError(source_ + ": " + field + ": " + std::string(problem));
    }

private:
    std::string Field(const char* name) const { return path_ + "." + name; }
    const Json& Required(const char* name) const {
        const auto it = entry_.find(name);
        if (it == entry_.end()) Fail(Field(name), "missing");
        return *it;
    }

    const Json& entry_;
    std::string source_;
    std::string path_;
};

constexpr std::array<std::string_view, 4> kCarTypes = {"JustDriver", "Taxi", "Pickup",
                                                       "TaxiAndPickup"};
constexpr std::array<std::string_view, 2> kMissionTypes = {"Savari", "Bari"};

void ReadCommon(const EntryReader& reader, Level& level, int index, LevelType type) {
    level.levelID = index;
    level.levelType = type;
    level.levelName = reader.Text("levelName");
    level.SceneName = reader.Text("SceneName");
    level.allowCarType = static_cast<CarType>(reader.Choice("allowCarType", kCarTypes));
    level.baner = reader.OptionalText("baner");
    level.levelDistance = reader.Count("levelDistance", 0);
}

std::shared_ptr<MissionLevel> ReadMission(const EntryReader& reader, int index) {
    const auto missionType = static_cast<MissionType>(reader.Choice("missionType", kMissionTypes));
    std::shared_ptr<MissionLevel> level;
    if (missionType == MissionType::Savari)
        level = std::make_shared<TaxiLevel>();
    else
        level = std::make_shared<FreightLevel>();
    ReadCommon(reader, *level, index, LevelType::mission);
    level->missionType = missionType;
    level->passengers = reader.Count("passengers", 0);
    level->Weights = reader.Count("Weights", 0);
    level->carIdOpenedInLevel = reader.CarId("carIdOpenedInLevel");
    level->reward = reader.Count("reward", 0);
    level->rent = reader.Count("rent", 0);
    return level;
}

std::shared_ptr<AdventureLevel> ReadAdventure(const EntryReader& reader, int index) {
    auto level = std::make_shared<AdventureLevel>();
    ReadCommon(reader, *level, index, LevelType::adventure);
    level->isCommingSoon = reader.Flag("isCommingSoon");
    level->DistanceNeedToOpen = reader.Count("DistanceNeedToOpen", 0);
    level->baseAmountFirstCoinBox = reader.Count("baseAmountFirstCoinBox", 0);
    level->rateOfCoinBoxToAdd = reader.Count("rateOfCoinBoxToAdd", 0);
    return level;
}

template <typename Read>
auto ReadList(const Json& root, const char* name, const std::string& source, Read&& read) {
    const auto it = root.find(name);
    if (it == root.end() || !it->is_array() || it->empty())
        throw LevelCatalogueError(source + ": " + name + ": expected a non-empty array");
    std::vector<decltype(read(std::declval<EntryReader&>(), 0))> levels;
    for (std::size_t i = 0; i < it->size(); ++i) {
        const EntryReader reader((*it)[i], source, std::string(name) + "[" + std::to_string(i) + "]");
        levels.push_back(read(reader, static_cast<int>(i)));
    }
    return levels;
}

}  // namespace

LevelCatalogue LevelCatalogue::Parse(std::string_view text, std::string_view source) {
    const std::string sourceName(source);
    const std::optional<Json> root = engine::json::TryParse(text);
    if (!root || !root->is_object())
        throw LevelCatalogueError(sourceName + ": not a JSON object");
    LevelCatalogue catalogue;
    catalogue.missions = ReadList(*root, "missions", sourceName, ReadMission);
    catalogue.adventures = ReadList(*root, "adventures", sourceName, ReadAdventure);
    return catalogue;
}

LevelCatalogue LevelCatalogue::Load(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw LevelCatalogueError(file.string() + ": cannot be opened");
    std::ostringstream text;
    text << in.rdbuf();
    return Parse(text.str(), file.string());
}
