// Level progress: records, which levels are done and open, saving by the running mode, and the
// level catalogue file.
#include <gmock/gmock.h>

#include <filesystem>

#include "core/DataManager.h"
#include "driving/level/LevelCatalogue.h"
#include "driving/level/LevelsDataManagers.h"
#include "driving/run/LevelHandlerTaxi.h"
#include "engine/data/DataFileReader.h"
#include "tests/support/HeadlessEngine.h"

namespace {
using DataSaving::DataManager;

// Fills a LevelsDataManagers with records and asks it for the last finished level, for open levels
// and for saved data. Records come from InitNewLevelData or go straight into the list through
// AddMission. Whether a new record is written depends on LevelHandler::Instance: with no mode
// running nothing is saved, and a taxi run saves mission progress alone. The remaining tests need
// no engine and read the level catalogue, first the shipped file and then damaged texts.
class LevelsDataManagersTest : public test_support::HeadlessEngineTest {
protected:
    LevelsDataManagersTest() {
        auto& root = engine().CreateObject("progress");
        save = &root.AddComponent<DataManager>();
        levels = &root.AddComponent<LevelsDataManagers>();
        // Comes last, when the DataManager exists, because this call brings back the stored
        // progress.
        levels->InitializeDatas();
    }
    // Bypasses InitNewLevelData, so a test can leave gaps between IDs and mark a level as done or
    // not.
    void AddMission(int id, int done) {
        auto record = std::make_shared<MissionLevelData>();
        record->ID = id;
        record->D = done;
        levels->MissionLevelDatas.push_back(record);
    }

    // Both belong to the first engine. After Restart() a test has to add and use new components,
    // as the saving test does.
    DataManager* save = nullptr;
    LevelsDataManagers* levels = nullptr;
};

TEST_F(LevelsDataManagersTest, NoProgressThenAFirstMissionOpened) {
    EXPECT_EQ(levels->GetLastLevelIsDoneIndex(LevelType::mission), -1);
    EXPECT_EQ(levels->GetLastLevelHasDataIndex(LevelType::mission), -1);
    // A new record counts as data but not as done: the last level with data moves from -1 to 0,
    // while the last finished one stays at -1.
    const auto record = levels->InitNewLevelData(0, LevelType::mission);
    EXPECT_EQ(levels->GetLastLevelIsDoneIndex(LevelType::mission), -1);
    EXPECT_EQ(levels->GetLastLevelHasDataIndex(LevelType::mission), 0);
    // The same object is handed out again, so a change made through one pointer is seen through
    // the other.
    EXPECT_EQ(levels->GetLevelData(0, LevelType::mission), record);
    // No mode controller runs: nothing is written.
    EXPECT_FALSE(DataManager::HasData(DataManager::MISSION_LEVEL_DATAS));
}

struct DoneCase {
    std::vector<std::pair<int, int>> records;  // ID, D
    int lastDone;
};

class LastDoneTest : public LevelsDataManagersTest, public testing::WithParamInterface<DoneCase> {};

// With levels 0 and 3 done and 1 unfinished, the last is 3, so 4 is open and 5 is not; the gap
// does not matter. With 0 and 1 done, an unfinished record for 3 does not count: 2 is open and 3
// stays closed. With nothing finished the last is -1, which opens mission 0.
TEST_P(LastDoneTest, LastDoneIsTheHighestFinishedIdAndOpensTheNext) {
    for (const auto& [id, done] : GetParam().records) AddMission(id, done);
    const int last = GetParam().lastDone;
    EXPECT_EQ(levels->GetLastLevelIsDoneIndex(LevelType::mission), last);
    EXPECT_TRUE(levels->IsMissionLevelOpen(last + 1));
    EXPECT_FALSE(levels->IsMissionLevelOpen(last + 2));
}

INSTANTIATE_TEST_SUITE_P(Records, LastDoneTest,
                         testing::Values(DoneCase{{{0, 1}, {1, 1}, {3, 0}}, 1},
                                         DoneCase{{{0, 1}, {1, 0}, {3, 1}}, 3},
                                         DoneCase{{{0, 0}}, -1}));

TEST_F(LevelsDataManagersTest, OtherTypesHaveNoRecords) {
    AddMission(5, 1);
    EXPECT_EQ(levels->GetLevelData(5, LevelType::Event), nullptr);
    EXPECT_TRUE(levels->IsLevelDone(5, LevelType::mission));
    // IDs are counted separately for each type, so mission 5 being done says nothing about
    // adventure 5.
    EXPECT_FALSE(levels->IsLevelDone(5, LevelType::adventure));
    // Events answer 0 here, unlike missions, which answer -1 when they have no records.
    EXPECT_EQ(levels->GetLastLevelHasDataIndex(LevelType::Event), 0);
    EXPECT_EQ(levels->GetLastLevelIsDoneIndex(LevelType::adventure), -1);
    // The requested 7 is not taken over: the returned record has ID 0, and the mission list is
    // left as it was.
    EXPECT_EQ(levels->InitNewLevelData(7, LevelType::Event)->ID, 0);
    EXPECT_EQ(levels->MissionLevelDatas.size(), 1u);
}

TEST_F(LevelsDataManagersTest, AdventureOpensWithSwitchesAndDistanceUnlessAnnounced) {
    AdventureLevel level;
    level.DistanceNeedToOpen = 1500;
    levels->missionSwithchs = 10;
    levels->AdventureDistance = 1499;
    // The second argument is the number of switches needed. Those are present, but 1499 is one
    // short of the 1500 units asked for.
    EXPECT_FALSE(levels->IsAdventureLevelOpen(level, 10));
    levels->AdventureDistance = 1500;
    EXPECT_TRUE(levels->IsAdventureLevelOpen(level, 10));
    // The distance is now enough, but 10 switches do not meet a need of 11.
    EXPECT_FALSE(levels->IsAdventureLevelOpen(level, 11));
    // Set last, on a level that was just open with the same numbers, so the flag alone closes it.
    level.isCommingSoon = true;
    EXPECT_FALSE(levels->IsAdventureLevelOpen(level, 10));
}

TEST_F(LevelsDataManagersTest, AMissionRunSavesMissionProgressOnlyAndItLoadsBack) {
    // Makes a mission the running mode, which decides what the calls below write.
    LevelHandler::Instance = &engine().CreateObject("level").AddComponent<LevelHandlerTaxi>();
    // Set before the record is created, since creating one during a run saves the progress.
    levels->missionSwithchs = 3;
    auto record =
        std::static_pointer_cast<MissionLevelData>(levels->InitNewLevelData(2, LevelType::mission));
    // Changes the shared record after its creation, so this value has to reach the store by a
    // later save. The restart below proves that it did.
    record->D = 1;
    levels->InitNewLevelData(0, LevelType::adventure);
    // The adventure record exists in memory, but a mission run does not write it.
    EXPECT_FALSE(DataManager::HasData(DataManager::Adventure_LEVEL_DATAS));
    Restart();
    auto& root = engine().CreateObject("progress");
    root.AddComponent<DataManager>();
    auto& loaded = root.AddComponent<LevelsDataManagers>();
    loaded.InitializeDatas();
    // Everything read from here on comes from the store, as the components of the new engine start
    // without records.
    EXPECT_EQ(loaded.missionSwithchs, 3);
    EXPECT_TRUE(loaded.IsLevelDone(2, LevelType::mission));
    EXPECT_TRUE(loaded.AdventureLevelDatas.empty());
}

const std::filesystem::path kCatalogue =
    std::filesystem::path(JADDE_DATA_DIR) / "levels/catalogue.json";

TEST(LevelCatalogueTest, TheShippedCatalogueLoads) {
    const LevelCatalogue catalogue = LevelCatalogue::Load(kCatalogue);
    // Ends the test on a wrong size, because entries up to index 11 are used below.
    ASSERT_EQ(catalogue.missions.size(), 12u);
    ASSERT_EQ(catalogue.adventures.size(), 4u);
    const MissionLevel& first = *catalogue.missions[0];
    EXPECT_EQ(first.SceneName, "M 1 T");
    EXPECT_EQ(first.missionType, MissionType::Savari);
    // The mission type decides the class that is created: a Savari row becomes a TaxiLevel, and
    // the second row is a FreightLevel.
    EXPECT_NE(dynamic_cast<const TaxiLevel*>(&first), nullptr);
    EXPECT_NE(dynamic_cast<const FreightLevel*>(catalogue.missions[1].get()), nullptr);
    // The ID is the row's position, so moving rows in the file gives levels other IDs.
    EXPECT_EQ(catalogue.missions[11]->levelID, 11);
    EXPECT_EQ(catalogue.missions[11]->carIdOpenedInLevel, -1);
    // Starts at 1 to compare each adventure with the one before; equal distances fail too.
    for (std::size_t i = 1; i < catalogue.adventures.size(); ++i)
        EXPECT_GT(catalogue.adventures[i]->DistanceNeedToOpen,
                  catalogue.adventures[i - 1]->DistanceNeedToOpen);
}

struct BadCatalogueCase {
    const char* name;
    const char* text;
    const char* message;
};

class BadCatalogueTest : public testing::TestWithParam<BadCatalogueCase> {};

TEST_P(BadCatalogueTest, NamesTheFileAndTheField) {
    try {
        LevelCatalogue::Parse(GetParam().text, "levels.json");
        FAIL() << "accepted";
    } catch (const engine::data::DataFileError& e) {
        // The whole text is compared, so any change to the wording of an error needs a change in
        // the table.
        EXPECT_STREQ(e.what(), GetParam().message);
    }
}

// Most texts break off after the faulty row, which shows the order of checks: NoMissions is
// refused for its empty list although "adventures" is absent too, and UnknownMissionType is
// reported before the absent allowCarType. The misspelt "rewrad" is an error, so a typing mistake
// cannot silently leave a reward at its default.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadCatalogueTest,
    testing::Values(
        BadCatalogueCase{"NotJson", "levels", "levels.json: /: not valid JSON at byte 1"},
        BadCatalogueCase{"NoMissions", R"({"missions":[]})",
                         "levels.json: /missions: expected at least one entry"},
        BadCatalogueCase{
            "MissingScene",
            R"({"missions":[{"levelName":"m","missionType":"Savari","allowCarType":"Taxi"}]})",
            "levels.json: /missions/0/SceneName: missing"},
        BadCatalogueCase{
            "UnknownMissionType",
            R"({"missions":[{"levelName":"m","SceneName":"M 1 T","missionType":"Boat"}]})",
            "levels.json: /missions/0/missionType: unknown value 'Boat'"},
        BadCatalogueCase{
            "NegativeReward",
            R"({"missions":[{"levelName":"m","SceneName":"M 1 T","missionType":"Savari","allowCarType":"Taxi","reward":-1}],)"
            R"("adventures":[]})",
            "levels.json: /missions/0/reward: expected a whole number from 0 to 2147483647"},
        BadCatalogueCase{
            "MisspeltKey",
            R"({"missions":[{"levelName":"m","SceneName":"M 1 T","missionType":"Savari","allowCarType":"Taxi","rewrad":1}],)"
            R"("adventures":[{"levelName":"a","SceneName":"A 1","allowCarType":"Taxi"}]})",
            "levels.json: /missions/0/rewrad: unknown key"}),
    [](const auto& info) { return info.param.name; });

}  // namespace
