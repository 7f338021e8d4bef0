// The level vocabulary: kinds of levels and missions, the catalogue records that describe each
// level, the saved progress records and the server rows that complete the catalogue.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/json/Record.h"
#include "garage/CarData.h"
#include "garage/DriversName.h"

/// The kind of a level; its name appears in analytics texts.
enum class LevelType { adventure = 0, mission = 1, Event = 2, VIP = 3, None = 4 };

/// The kind of a mission in the catalogue.
enum class MissionType { Savari = 0, Bari = 1 };

/// Saved progress of one level.
struct LevelData {
    int ID = 0;            ///< the level's levelID
    std::vector<int> rgI;  ///< ids of the gems collected in the level
    int D = 0;             ///< 1 once the level has been finished
    virtual ~LevelData() = default;
};

/// Saved progress of one mission level.
struct MissionLevelData : LevelData {
    int MT = 0;  ///< mode when last played: 1 taxi, 2 freight, 0 never marked
};
JADDE_RECORD(MissionLevelData, ID, rgI, D, MT)

/// Saved progress of one adventure level.
struct AdventureLevelData : LevelData {
    int lRC = 0;  ///< car id of the best distance
    int lRD = 0;  ///< best distance in whole units
    int RCB = 0;  ///< coin boxes taken, counted from the start of the road
};
JADDE_RECORD(AdventureLevelData, ID, rgI, D, lRC, lRD, RCB)

/// One level of the catalogue.
struct Level {
    int levelID = 0;  ///< index within its list, from 0; shown as levelID + 1
    std::string levelName;
    DriversName driverName{};
    std::shared_ptr<LevelData> levelData;  ///< live progress while the level is played
    LevelType levelType = LevelType::None;
    CarType allowCarType = CarType::JustDriver;
    std::string SceneName;
    std::string baner;               ///< name of the banner picture of the level list
    bool isRewaredZarbdar2 = false;  ///< the double-reward ad was watched for the next run
    int levelDistance = 0;           ///< road length shown by the mini-maps
    virtual ~Level() = default;
};

struct MissionLevel : Level {
    MissionType missionType = MissionType::Savari;
    int passengers = 0;           ///< passengers shown for a taxi mission
    int Weights = 0;              ///< cargo weight shown for a freight mission
    int carIdOpenedInLevel = -1;  ///< car opened by the first completion; -1 none
    int reward = 0;               ///< coins for the first completion
    int rent = 0;                 ///< coins for every completion
};
struct TaxiLevel : MissionLevel {};
struct FreightLevel : MissionLevel {};

struct AdventureLevel : Level {
    bool isCommingSoon = false;      ///< announced, not playable
    int DistanceNeedToOpen = 0;      ///< total adventure distance that opens it
    int baseAmountFirstCoinBox = 0;  ///< coins of the first coin box
    int rateOfCoinBoxToAdd = 0;      ///< coins added per further box
};

/// Rent and reward of the mission whose SceneName equals name (any letter case).
struct MissionRewardAndRentConfigData {
    std::string name;
    std::vector<int> values;  ///< [rent, reward]
};
JADDE_RECORD(MissionRewardAndRentConfigData, name, values)

/// Coin boxes of one adventure level.
struct AdventureCoinBoxConfigData {
    int levelID = 0;
    std::vector<int> values;  ///< [base amount of the first box, amount added per box]
};
JADDE_RECORD(AdventureCoinBoxConfigData, levelID, values)

/// Total adventure distance that opens one adventure level.
struct AdventureDistanceOpenConfig {
    int levelID = 0;
    int value = 0;
};
JADDE_RECORD(AdventureDistanceOpenConfig, levelID, value)
