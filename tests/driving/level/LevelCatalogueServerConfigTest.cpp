// The server's rows kept by the save layer complete the catalogue: each row reaches its level,
// a level without one keeps its own values, and empty or damaged lists change nothing.
#include <gmock/gmock.h>

#include "core/DataManager.h"
#include "driving/level/LevelCatalogue.h"
#include "tests/support/HeadlessEngine.h"

namespace {

using DataSaving::DataManager;
using engine::LogType;

// Applies rows kept in a DataManager to a parsed catalogue and reads back the prices and
// distances. Applied() flattens the catalogue into ten numbers, so a test can see at once which
// values were replaced and that the rest stayed. The catalogue is changed in place, so a second
// call in one test starts from the result of the first. Rows that are missing or too short are
// reported in the log, which the tests search afterwards.
constexpr const char* kCatalogue = R"({
  "missions": [
    {"levelName": "m1", "SceneName": "M 1 T", "missionType": "Savari", "allowCarType": "Taxi",
     "rent": 20, "reward": 100},
    {"levelName": "m2", "SceneName": "M 2 B", "missionType": "Bari", "allowCarType": "Pickup",
     "rent": 25, "reward": 125}],
  "adventures": [
    {"levelName": "a1", "SceneName": "A 1", "allowCarType": "TaxiAndPickup",
     "baseAmountFirstCoinBox": 10, "rateOfCoinBoxToAdd": 5, "DistanceNeedToOpen": 0},
    {"levelName": "a2", "SceneName": "A 2", "allowCarType": "TaxiAndPickup",
     "baseAmountFirstCoinBox": 15, "rateOfCoinBoxToAdd": 5, "DistanceNeedToOpen": 1000}]
})";

class LevelCatalogueServerConfigTest : public test_support::HeadlessEngineTest {
protected:
    /// Rent and reward of both missions, then base, rate and opening distance of both
    /// adventures, after the kept rows were applied.
    std::vector<int> Applied() {
        // Uses what the save component holds at this moment, so a test stores its rows first.
        catalogue.ApplyServerConfig(save);
        // The order is fixed for the comparisons: two values for each of two missions, then three
        // for each of two adventures, 2 * 2 + 2 * 3 = 10.
        std::vector<int> values;
        for (const auto& m : catalogue.missions) values.insert(values.end(), {m->rent, m->reward});
        for (const auto& a : catalogue.adventures)
            values.insert(values.end(), {a->baseAmountFirstCoinBox, a->rateOfCoinBoxToAdd,
                                         a->DistanceNeedToOpen});
        return values;
    }

    DataManager& save = engine().CreateObject("save").AddComponent<DataManager>();
    LevelCatalogue catalogue = LevelCatalogue::Parse(kCatalogue, "catalogue.json");
    // The numbers of the JSON above in the order of Applied(): 20, 100 and 25, 125 for the
    // missions, then 10, 5, 0 and 15, 5, 1000 for the adventures.
    const std::vector<int> kOwn{20, 100, 25, 125, 10, 5, 0, 15, 5, 1000};
};

TEST_F(LevelCatalogueServerConfigTest, EachRowReachesItsLevelAndALevelWithoutOneKeepsItsValues) {
    EXPECT_EQ(Applied(), kOwn) << "nothing kept, nothing changes";

    // A mission row is matched by scene name without regard to case: "m 1 t" reaches "M 1 T". Its
    // values are rent, then reward.
    save.SaveMissionRewardAndRentConfig(R"({"Items":[{"name":"m 1 t","values":[7,70]}]})");
    // Adventure rows go by levelID, counted from 0, so 1 is the second adventure: its 15 and 5
    // become 40 and 7.
    save.SaveAdventureCoinBoxConfig(R"({"Items":[{"levelID":1,"values":[40,7]}]})");
    save.SaveAdventureOpenDistanceConfigsArrayString(R"({"Items":[{"levelID":0,"value":900}]})");
    // The opening distance of the first adventure went from 0 to 900. The second mission and the
    // other adventure values had no row and stay.
    EXPECT_THAT(Applied(), testing::ElementsAre(7, 70, 25, 125, 10, 5, 900, 40, 7, 1000));
    // A level left out of a list that has rows is a warning; an empty list or a short row is an
    // error, as the next test shows.
    EXPECT_TRUE(log_.Contains(LogType::Warning, "not found mission config with name M 2 B"));
    EXPECT_TRUE(
        log_.Contains(LogType::Warning, "adventureCoinBoxConfigs not found for levelID : 0"));
    EXPECT_TRUE(log_.Contains(LogType::Warning,
                              "Adventure distance need to open not found for levelID : 1"));
}

TEST_F(LevelCatalogueServerConfigTest, EmptyListsAndShortRowsChangeNothingAndSaySo) {
    save.SaveMissionRewardAndRentConfig(R"({"Items":[]})");
    // A row is taken whole or not at all: the base stays 10 although 40 was given. A row with no
    // "values" counts as having none, hence "got 0" below.
    save.SaveAdventureCoinBoxConfig(R"({"Items":[{"levelID":0,"values":[40]},{"levelID":1}]})");
    save.SaveAdventureOpenDistanceConfigsArrayString(R"({"Items":[]})");
    EXPECT_EQ(Applied(), kOwn);
    EXPECT_TRUE(log_.Contains(LogType::Error, "mission reward and config array is null or empty"));
    EXPECT_TRUE(log_.Contains(LogType::Error, "adventureDistanceOpenConfigs not found"));
    EXPECT_TRUE(log_.Contains(LogType::Error,
                              "adventureCoinBoxConfigs levelID 0: expected two values, got 1"));
    EXPECT_TRUE(log_.Contains(LogType::Error,
                              "adventureCoinBoxConfigs levelID 1: expected two values, got 0"));
}

}  // namespace
