// The player's level progress: the saved mission and adventure records and the two progression
// counters that open tabs, cars, consumables, events and further adventure levels.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "driving/level/LevelCatalogue.h"
#include "driving/level/LevelRecords.h"
#include "engine/core/Component.h"

class LevelsDataManagers : public engine::Component {
public:
    static inline engine::Ref<LevelsDataManagers> Instance;

    /// Writes its log lines when set.
    bool canLog = false;
    /// Progress of every mission level opened (taxi and freight), in order of first opening.
    std::vector<std::shared_ptr<MissionLevelData>> MissionLevelDatas;
    /// Progress of every adventure level opened, in order of first opening.
    std::vector<std::shared_ptr<AdventureLevelData>> AdventureLevelDatas;
    /// Switches earned by first mission completions.
    int missionSwithchs = 0;
    /// Sum of the best distances of all adventure levels.
    int AdventureDistance = 0;
    /// Every mission and adventure level of the game; the level menus select from it.
    LevelCatalogue catalogue;

    void Awake() override;
    void OnDestroy() override;

    /// Loads the switches, both record arrays and the adventure distance from the save layer.
    void InitializeDatas();
    /// The catalogue level played in the scene; none for a scene outside the catalogue.
    std::shared_ptr<Level> CatalogueLevel(std::string_view sceneName) const;
    /// The level's record; none for another type or when the level has no record.
    std::shared_ptr<LevelData> GetLevelData(int levelID, LevelType type) const;
    /// Appends a new record for the level (missions and adventures) and saves.
    std::shared_ptr<LevelData> InitNewLevelData(int levelID, LevelType type);
    /// The highest mission id finished at least once; -1 when none or for other types.
    int GetLastLevelIsDoneIndex(LevelType type) const;
    /// Records of the type minus one (-1 when none) for missions and adventures; 0 otherwise.
    int GetLastLevelHasDataIndex(LevelType type) const;
    /// Saves the progress of the running level's kind; nothing without a mode controller.
    void SaveDatas();
    /// Adds n to missionSwithchs whatever the type.
    void addSwitch(LevelType type, int n);

    /// True when the level has been finished at least once.
    bool IsLevelDone(int levelID, LevelType type) const;
    /// A mission is open up to one past the highest finished mission.
    bool IsMissionLevelOpen(int levelID) const;
    /// An adventure level is open once the switches reach the adventure tab's threshold and the
    /// total distance reaches the level's own, unless it is only announced.
    bool IsAdventureLevelOpen(const AdventureLevel& level, int switchesToOpenAdventure) const;

private:
    void Log(std::string_view message) const;
};
