// The save layer's named items and sync marks: first start, marks per save, persistence of the
// marks across a kill, the wipe, duplicates and damaged storage.
#include <gmock/gmock.h>

#include <array>
#include <functional>
#include <string_view>

#include "core/DataManager.h"
#include "engine/storage/Preferences.h"
#include "tests/support/HeadlessEngine.h"

namespace {
using DataSaving::DataManager;
using testing::ElementsAre;
using testing::IsEmpty;

// Checks DataManager's stored items and the ten marks that tell whether a group of progress was
// sent to the server. Saving progress clears the mark of its group, in memory and in the stored
// preferences, and a sync sets the marks again. Marks reads the live object and StoredMarksOnDisk
// the file, so the two can be compared. Restart brings up a new engine on the same storage, after
// which the save layer has to be added again and older references must not be used.
constexpr std::array<std::string_view, 10> kMarkKeys = {
    DataManager::M_Coins_Gems_KEY, DataManager::M_Flips_KEY,     DataManager::M_AirTime_KEY,
    DataManager::M_CarData_KEY,    DataManager::M_savari_KEY,    DataManager::M_bari_KEY,
    DataManager::M_Switchs_KEY,    DataManager::M_adventure_KEY, DataManager::M_driversItem_KEY,
    DataManager::M_consumablesItem_KEY};

// Lists the marks in the order of kMarkKeys, so that one index means the same mark in memory and
// on disk. Index 6, for example, is M_IsSENDMissionsData here and M_Switchs_KEY there. Reordering
// one list means reordering the other and the numbers in the MarkCase table.
std::array<bool, 10> Marks(const DataManager& save) {
    return {save.M_IsSENDCoins_Gems(), save.M_IsSENDFlips(),       save.M_IsSENDAirTime(),
            save.M_IsSENDCarData(),    save.M_IsSENDsavari(),      save.M_IsSENDbari(),
            save.M_IsSENDMissionsData(), save.M_IsSENDadventure(), save.M_IsSENDdriversData(),
            save.M_IsSENDconsumablesData()};
}

class SaveItemsTest : public test_support::HeadlessEngineTest {
protected:
    DataManager& AddSaveLayer() { return engine().CreateObject("save").AddComponent<DataManager>(); }
    /// What a process started after a kill finds on disk: the file read by a second connection,
    /// with nothing destroyed.
    std::array<int, 10> StoredMarksOnDisk() {
        engine::Preferences disk(engine().preferences().File());
        std::array<int, 10> stored{};
        // The default of -1 tells a key that was never stored from a stored 0, which means not
        // sent.
        for (std::size_t i = 0; i < kMarkKeys.size(); ++i) stored[i] = disk.GetInt(kMarkKeys[i], -1);
        return stored;
    }
};

// On empty storage the readers give their defaults, such as 100 and 500 for the first two balances
// and user id 12 for no account. Consumables and the car text report absence as nullopt, the
// record lists as empty. Absence is not damage and logs no error.
TEST_F(SaveItemsTest, FirstStartReadsEveryMissingValueAndNoMarkIsSent) {
    DataManager& save = AddSaveLayer();
    EXPECT_EQ(save.ReadHelp1(), 100);
    EXPECT_EQ(save.ReadHelp2(), 500);
    EXPECT_EQ(save.ReadHelp3(), 0);
    EXPECT_EQ(save.LoadFlips(), 0);
    EXPECT_EQ(save.loadAirTime(), 0.0f);
    EXPECT_EQ(save.LoadMissionSwitchs(), 0);
    EXPECT_EQ(save.LoadAdventureDistance(), 0);
    EXPECT_THAT(save.LoadMissionsLevelsData(), IsEmpty());
    EXPECT_THAT(save.LoadAdventureLevelData(), IsEmpty());
    EXPECT_THAT(save.LoadCarsData(), IsEmpty());
    EXPECT_THAT(save.LoadDriversData(), IsEmpty());
    EXPECT_EQ(save.LoadConsumables(), std::nullopt);
    EXPECT_EQ(save.LoadUserAccount().userID, 12);
    EXPECT_EQ(save.getCarDataToString(), std::nullopt);
    EXPECT_THAT(Marks(save), testing::Each(false));
    EXPECT_THAT(log_.Of(engine::LogType::Error), IsEmpty());
}

TEST_F(SaveItemsTest, ItemsRoundTrip) {
    DataManager& save = AddSaveLayer();
    save.SetHelp2(42);
    save.SaveAirTime(12.5f);
    MissionLevelData mission;
    mission.ID = 3;
    mission.rgI = {1, 2};
    mission.D = 1;
    mission.MT = 2;
    save.SaveMissionsLevelsData({mission});
    save.SaveConsumablesItems({ConsumableData{1, 4}});
    UserAccount account;
    account.userID = 77;
    account.name = "کاوه";
    save.SaveAccountData(account);
    // Ends the engine that did the saving, so the values below can come only from storage.
    Restart();
    DataManager& again = AddSaveLayer();
    EXPECT_EQ(again.ReadHelp2(), 42);
    EXPECT_FLOAT_EQ(again.loadAirTime(), 12.5f);
    const auto missions = again.LoadMissionsLevelsData();
    ASSERT_EQ(missions.size(), 1u);
    EXPECT_EQ(missions[0].ID, 3);
    EXPECT_THAT(missions[0].rgI, ElementsAre(1, 2));
    EXPECT_EQ(missions[0].MT, 2);
    EXPECT_EQ(again.LoadConsumables()->at(0).n, 4);
    EXPECT_EQ(again.LoadUserAccount().name, "کاوه");
    // Pins the exact text: the Items wrapper, the field names and their order.
    EXPECT_EQ(again.getMissionsLevelDataToString(),
              R"({"Items":[{"ID":3,"rgI":[1,2],"D":1,"MT":2}]})");
}

// One save call and the mark it must clear. The name becomes part of the test's name, so it has to
// be unique and made of letters, digits or underscores.
struct MarkCase {
    const char* name;
    std::function<void(DataManager&)> save;
    int clearedMark;  // index into kMarkKeys, -1 for none
};

class MarkPerSaveTest : public SaveItemsTest, public testing::WithParamInterface<MarkCase> {};

// Sets the marks first, so a cleared one stands out, then makes a single save. For Flips the
// result starts true, false, true in memory and 1, 0, 1 on disk. The file is read with nothing
// destroyed, so a mark written only at shutdown would fail here.
TEST_P(MarkPerSaveTest, ASaveClearsExactlyItsMarkAndTheMarkSurvivesAKill) {
    DataManager& save = AddSaveLayer();
    save.MarkLocalProgressAsSyncedWithServer();
    GetParam().save(save);
    std::array<bool, 10> expected;
    expected.fill(true);
    std::array<int, 10> expectedOnDisk;
    expectedOnDisk.fill(1);
    if (GetParam().clearedMark >= 0) {
        expected[GetParam().clearedMark] = false;
        expectedOnDisk[GetParam().clearedMark] = 0;
    }
    EXPECT_EQ(Marks(save), expected);
    EXPECT_EQ(StoredMarksOnDisk(), expectedOnDisk);
}

// Two saves can share a mark: gems and coins use 0, switches and missions 6, distance and
// adventures 7. An empty list still counts as a save and clears its mark, while nullopt for the
// drivers does not. Money, the account and cars restored from a string leave the marks alone.
INSTANTIATE_TEST_SUITE_P(
    Items, MarkPerSaveTest,
    testing::Values(
        MarkCase{"Gems", [](DataManager& d) { d.SetHelp1(1); }, 0},
        MarkCase{"Coins", [](DataManager& d) { d.SetHelp2(1); }, 0},
        MarkCase{"Money", [](DataManager& d) { d.SetHelp3(1); }, -1},
        MarkCase{"Flips", [](DataManager& d) { d.SaveFlips(1); }, 1},
        MarkCase{"AirTime", [](DataManager& d) { d.SaveAirTime(1.0f); }, 2},
        MarkCase{"Cars", [](DataManager& d) { d.SaveCarDatas({CarData{}}); }, 3},
        MarkCase{"Taxi", [](DataManager& d) { d.SavariSwitchs(1); }, 4},
        MarkCase{"Freight", [](DataManager& d) { d.SaveBariSwitchs(1); }, 5},
        MarkCase{"Switches", [](DataManager& d) { d.SaveMissionSwitchs(1); }, 6},
        MarkCase{"Missions", [](DataManager& d) { d.SaveMissionsLevelsData({}); }, 6},
        MarkCase{"Distance", [](DataManager& d) { d.SaveAdventureDistance(1); }, 7},
        MarkCase{"Adventures", [](DataManager& d) { d.SaveAdventureLevelData({}); }, 7},
        MarkCase{"Drivers", [](DataManager& d) { d.SaveDriversData(std::vector<int>{2}); }, 8},
        MarkCase{"NoDrivers", [](DataManager& d) { d.SaveDriversData(std::nullopt); }, -1},
        MarkCase{"Consumables", [](DataManager& d) { d.SaveConsumablesItems({}); }, 9},
        MarkCase{"Account", [](DataManager& d) { d.SaveAccountData({}); }, -1},
        MarkCase{"Restorer", [](DataManager& d) { d.SaveCarDataFromStringData("{}"); }, -1}),
    [](const auto& info) { return info.param.name; });

TEST_F(SaveItemsTest, ClearMarksReachesDiskAtOnceAndAgainAtDestroy) {
    DataManager& save = AddSaveLayer();
    // Whatever its name suggests, this call leaves the marks set: each key holds 1 afterwards, the
    // value for sent.
    save.ClearMarks();
    EXPECT_THAT(StoredMarksOnDisk(), testing::Each(1));  // a kill now keeps them
    Restart();
    for (std::string_view key : kMarkKeys) EXPECT_EQ(engine().preferences().GetInt(key, -1), 1);
}

// The wipe leaves the marks set in memory but removes their keys, and the save that follows must
// not bring one back. With the keys absent, the next start reads the marks as false, so the
// progress counts as unsent.
TEST_F(SaveItemsTest, AfterTheWipeNoMarkIsWrittenAndTheNextStartSendsEverything) {
    DataManager& save = AddSaveLayer();
    save.MarkLocalProgressAsSyncedWithServer();
    save.ClearMarks();
    save.ClearAllLocalData();
    EXPECT_THAT(Marks(save), testing::Each(true));
    save.SetHelp2(3);  // a write during the quit that follows the wipe
    Restart();
    for (std::string_view key : kMarkKeys) EXPECT_FALSE(DataManager::HasData(key));
    EXPECT_THAT(Marks(AddSaveLayer()), testing::Each(false));
}

TEST_F(SaveItemsTest, RecoveryWritesTheMarksAfterTheWipe) {
    DataManager& save = AddSaveLayer();
    save.ClearAllLocalData();
    save.SaveCarDataFromStringData(R"({"Items":[{"CID":4,"ORIDS":[1]}]})");
    // Marking a sync after the wipe makes the marks persist again. SetHelp2 then clears mark 0, so
    // the next start finds that one false and the other nine true.
    save.MarkLocalProgressAsSyncedWithServer();
    EXPECT_EQ(save.LoadCarsData().at(0).CID, 4);
    engine().Quit();
    save.SetHelp2(9);  // the run went on after the wipe: its quit saves, the mark included
    Restart();
    EXPECT_THAT(Marks(AddSaveLayer()), ElementsAre(false, true, true, true, true, true, true, true,
                                                   true, true));
    EXPECT_EQ(DataManager::LoadIntData(DataManager::HELPSS_2_DATA, true, -1), 9);
}

// The first layer stays the registered one. The duplicate clears the car mark only in itself, and
// neither its save nor its destruction may reach the stored marks. M_CarData_KEY therefore still
// reads 1, while the registered layer's own save has put 0 under M_Flips_KEY.
TEST_F(SaveItemsTest, ADuplicateNeverOverwritesTheRegisteredMarks) {
    DataManager& registered = AddSaveLayer();
    registered.MarkLocalProgressAsSyncedWithServer();
    auto& duplicateObject = engine().CreateObject("late save");
    DataManager& duplicate = duplicateObject.AddComponent<DataManager>();
    registered.SaveFlips(3);
    duplicate.SaveCarDatas({});  // its own mark, kept in its memory only
    engine().DestroyImmediate(duplicateObject);
    EXPECT_EQ(engine().preferences().GetInt(DataManager::M_Flips_KEY, -1), 0);
    EXPECT_EQ(engine().preferences().GetInt(DataManager::M_CarData_KEY, -1), 1);
}

TEST_F(SaveItemsTest, BanStatusIsSavedExplicitlyAndOnlyTrueMeansBanned) {
    DataManager& save = AddSaveLayer();
    // Counted from here, so that saves made while the layer was added do not matter; the call must
    // add exactly one.
    const std::size_t saves = engine().preferences().SaveCount();
    save.UserBanStatus("true");
    EXPECT_EQ(engine().preferences().SaveCount(), saves + 1);
    EXPECT_EQ(DataManager::LoadStringData(DataManager::USER_BAN_STATUS_KEY, false, ""), "true");
}

// A damaged stored text, a check that its reader falls back, and the part of the error line that
// names the item.
struct DamagedItemCase {
    const char* name;
    std::string_view key;
    std::string stored;  // stored encrypted; empty: stored plain as ""
    std::function<bool(const DataManager&)> readsMissingValue;
    const char* itemNameInError;  // nullptr: no error line
};

class DamagedItemTest : public SaveItemsTest, public testing::WithParamInterface<DamagedItemCase> {};

TEST_P(DamagedItemTest, LoaderGivesItsMissingValueAndNamesTheItemNotTheContent) {
    DataManager& save = AddSaveLayer();
    if (GetParam().stored.empty())
        engine().preferences().SetString(GetParam().key, "");
    else
        DataManager::SaveStringData(GetParam().key, GetParam().stored, true);
    // Runs the loader, so it has to come before the log is read. The damage was written after the
    // layer was added, so the loader must not answer from a value read earlier.
    EXPECT_TRUE(GetParam().readsMissingValue(save));
    const auto errors = log_.Of(engine::LogType::Error);
    if (GetParam().itemNameInError == nullptr) {
        EXPECT_THAT(errors, IsEmpty());
        return;
    }
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_THAT(errors[0], testing::HasSubstr(GetParam().itemNameInError));
    // The damaged texts carry the word secret, so finding it here would mean that stored content
    // had reached the log.
    EXPECT_THAT(errors[0], testing::Not(testing::HasSubstr("secret")));
    EXPECT_FALSE(engine().quitRequested());
}

// Valid JSON without Items and an empty account text read as missing without an error. Unparsable
// text, or a string where ID needs a number, is logged once. The fallbacks are those of a first
// start, such as 500 coins and user id 12.
INSTANTIATE_TEST_SUITE_P(
    Items, DamagedItemTest,
    testing::Values(
        DamagedItemCase{"CarsNotJson", DataManager::CAR_DATAS_KEY, "secret-token",
                        [](const DataManager& d) { return d.LoadCarsData().empty(); }, "car records"},
        DamagedItemCase{"CarsWithoutItems", DataManager::CAR_DATAS_KEY, R"({"x":"secret"})",
                        [](const DataManager& d) { return d.LoadCarsData().empty(); }, nullptr},
        DamagedItemCase{"MissionsNotJson", DataManager::MISSION_LEVEL_DATAS, "secret[",
                        [](const DataManager& d) { return d.LoadMissionsLevelsData().empty(); },
                        "mission level records"},
        DamagedItemCase{"AdventuresWrongType", DataManager::Adventure_LEVEL_DATAS,
                        R"({"Items":[{"ID":"secret"}]})",
                        [](const DataManager& d) { return d.LoadAdventureLevelData().empty(); },
                        "adventure level records"},
        DamagedItemCase{"ConsumablesNotJson", DataManager::CONSUMABLES_DATA, "secret",
                        [](const DataManager& d) { return !d.LoadConsumables(); },
                        "consumable stock"},
        DamagedItemCase{"AccountNotJson", DataManager::USER_ACOUNT_SAVE_KEY, R"({"item":{"password":secret)",
                        [](const DataManager& d) { return d.LoadUserAccount().userID == 12; },
                        "account record"},
        DamagedItemCase{"AccountEmpty", DataManager::USER_ACOUNT_SAVE_KEY, "",
                        [](const DataManager& d) { return d.LoadUserAccount().userID == 12; }, nullptr},
        DamagedItemCase{"CoinsNotANumber", DataManager::HELPSS_2_DATA, "secret",
                        [](const DataManager& d) { return d.ReadHelp2() == 500; }, "coin balance"}),
    [](const auto& info) { return info.param.name; });

}  // namespace
