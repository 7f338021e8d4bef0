// The player's level progress: loading, lookup, new records and saving by the running mode.
#include "driving/level/LevelsDataManagers.h"

#include <algorithm>
#include <string>

#include "core/DataManager.h"
#include "core/DebugCanvas.h"
#include "driving/level/LevelTypeName.h"
#include "driving/run/LevelHandler.h"
#include "engine/core/Log.h"

namespace {

// Moves each loaded record into its own shared object. A pointer from GetLevelData therefore stays
// valid while the list grows, and changes made through it are what SaveDatas later writes.
template <typename Record>
std::vector<std::shared_ptr<Record>> Shared(std::vector<Record> records) {
    std::vector<std::shared_ptr<Record>> shared;
    shared.reserve(records.size());
    for (Record& record : records) shared.push_back(std::make_shared<Record>(std::move(record)));
    return shared;
}

// Copies the shared records back into plain values for the save layer. Each pointer is
// dereferenced unchecked, so the lists must hold no null.
template <typename Record>
std::vector<Record> Values(const std::vector<std::shared_ptr<Record>>& records) {
    std::vector<Record> values;
    values.reserve(records.size());
    for (const auto& record : records) values.push_back(*record);
    return values;
}

// Searches by ID because a record's position follows the order of opening, not its id. The first
// match wins; null when there is none.
template <typename Record>
std::shared_ptr<Record> FindById(const std::vector<std::shared_ptr<Record>>& records, int id) {
    const auto it = std::find_if(records.begin(), records.end(),
                                 [id](const auto& record) { return record->ID == id; });
    return it == records.end() ? nullptr : *it;
}

}  // namespace

void LevelsDataManagers::Awake() {
    // The first instance to awake stays registered; a later one leaves it in place.
    if (!Instance) Instance = this;
    Log("Level awake");
}

void LevelsDataManagers::OnDestroy() {
    // Only the registered instance clears the reference, so destroying a second one does not
    // unregister the first.
    if (Instance.Get() == this) Instance.Reset();
}

// Needs DataManager::Instance to be set. Both lists are replaced, so record pointers handed out
// before this call no longer belong to what SaveDatas writes.
void LevelsDataManagers::InitializeDatas() {
    const DataSaving::DataManager& save = *DataSaving::DataManager::Instance;
    missionSwithchs = save.LoadMissionSwitchs();
    MissionLevelDatas = Shared(save.LoadMissionsLevelsData());
    AdventureLevelDatas = Shared(save.LoadAdventureLevelData());
    AdventureDistance = save.LoadAdventureDistance();
}

// Missions are searched before adventures, so a scene name found in both gives the mission.
std::shared_ptr<Level> LevelsDataManagers::CatalogueLevel(std::string_view sceneName) const {
    const auto inScene = [sceneName](const auto& level) { return level->SceneName == sceneName; };
    if (const auto it = std::find_if(catalogue.missions.begin(), catalogue.missions.end(), inScene);
        it != catalogue.missions.end())
        return *it;
    if (const auto it =
            std::find_if(catalogue.adventures.begin(), catalogue.adventures.end(), inScene);
        it != catalogue.adventures.end())
        return *it;
    return nullptr;
}

std::shared_ptr<LevelData> LevelsDataManagers::GetLevelData(int levelID, LevelType type) const {
    if (type == LevelType::mission) return FindById(MissionLevelDatas, levelID);
    if (type == LevelType::adventure) return FindById(AdventureLevelDatas, levelID);
    return nullptr;
}

// Does not look for an existing record, so call it only after GetLevelData returned null. With two
// records of one id, FindById would keep returning the older one.
std::shared_ptr<LevelData> LevelsDataManagers::InitNewLevelData(int levelID, LevelType type) {
    Log("InitNewLevelData");
    Log("InitNewLevelData level type : " + std::string(LevelTypeName(type)));
    std::shared_ptr<LevelData> created;
    if (type == LevelType::mission) {
        auto record = std::make_shared<MissionLevelData>();
        record->ID = levelID;
        MissionLevelDatas.push_back(record);
        Log("645 missoin level data array lengh : " + std::to_string(MissionLevelDatas.size()));
        created = record;
    } else if (type == LevelType::adventure) {
        auto record = std::make_shared<AdventureLevelData>();
        record->ID = levelID;
        AdventureLevelDatas.push_back(record);
        created = record;
    } else {
        // A record of another type joins neither list: GetLevelData will not find it, SaveDatas
        // does not write it, and its ID is not set here.
        created = std::make_shared<LevelData>();
    }
    SaveDatas();
    return created;
}

// Takes the maximum because the records are not sorted by id: finished missions stored as 0, 3, 1
// give 3.
int LevelsDataManagers::GetLastLevelIsDoneIndex(LevelType type) const {
    if (type != LevelType::mission) return -1;
    int last = -1;
    for (const auto& record : MissionLevelDatas)
        if (record->D == 1) last = std::max(last, record->ID);
    return last;
}

// Derived from the number of records, not from their ids: two mission records with ids 4 and 7
// give 1.
int LevelsDataManagers::GetLastLevelHasDataIndex(LevelType type) const {
    if (type == LevelType::mission) return static_cast<int>(MissionLevelDatas.size()) - 1;
    if (type == LevelType::adventure) return static_cast<int>(AdventureLevelDatas.size()) - 1;
    return 0;
}

void LevelsDataManagers::SaveDatas() {
    if (!LevelHandler::Instance) return;
    DataSaving::DataManager& save = *DataSaving::DataManager::Instance;
    // The running controller's type name picks what is written. Taxi and freight share the mission
    // data; under any other controller nothing is saved, even if records have changed.
    const std::string running = LevelHandler::Instance->TypeName();
    if (running == "LevelHandlerTaxi" || running == "LevelHandlerFreight") {
        save.SaveMissionSwitchs(missionSwithchs);
        save.SaveMissionsLevelsData(Values(MissionLevelDatas));
    } else if (running == "LevelHandlerAdventure") {
        save.SaveAdventureLevelData(Values(AdventureLevelDatas));
        save.SaveAdventureDistance(AdventureDistance);
    }
}

void LevelsDataManagers::addSwitch(LevelType /*type*/, int n) { missionSwithchs += n; }

bool LevelsDataManagers::IsLevelDone(int levelID, LevelType type) const {
    const std::shared_ptr<LevelData> record = GetLevelData(levelID, type);
    return record && record->D == 1;
}

// With nothing finished the limit is -1 + 1 = 0, so mission 0 is open. With missions 0 and 3
// finished, everything up to 4 is open, including the unfinished 1 and 2.
bool LevelsDataManagers::IsMissionLevelOpen(int levelID) const {
    return levelID <= GetLastLevelIsDoneIndex(LevelType::mission) + 1;
}

bool LevelsDataManagers::IsAdventureLevelOpen(const AdventureLevel& level,
                                              int switchesToOpenAdventure) const {
    // Both thresholds are inclusive, and isCommingSoon keeps the level closed however far the
    // player has got.
    return missionSwithchs >= switchesToOpenAdventure &&
           AdventureDistance >= level.DistanceNeedToOpen && !level.isCommingSoon;
}

void LevelsDataManagers::Log(std::string_view message) const {
    if (!canLog) return;
    engine::Log::Info(std::string(message));
    DebugCanvas::AddTxt(message);
}
