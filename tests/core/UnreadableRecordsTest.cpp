// A stored record array that decrypts but cannot be read is kept aside before the game writes
// the item again, so that the next save does not destroy the player's only copy.
#include <gmock/gmock.h>

#include <functional>

#include "core/DataManager.h"
#include "tests/support/HeadlessEngine.h"

namespace {
using DataSaving::DataManager;

// Runs the same two tests over three stored items, each described by its key, a loader check and a
// save call. Damaged text is stored under the item's key, the loader must come back empty and copy
// the text to a backup key, and a save must then replace the item while leaving the copy alone.
// The loader has to run before the save, since it is the loader that makes the copy.
struct ItemCase {
    const char* name;
    std::string_view key;
    std::function<bool(DataManager&)> loadsEmpty;  // the loader's result for an unreadable item
    std::function<void(DataManager&)> save;
};

class UnreadableRecordsTest : public test_support::HeadlessEngineTest,
                              public testing::WithParamInterface<ItemCase> {
protected:
    UnreadableRecordsTest() {
        save = &engine().CreateObject("GameManager").AddComponent<DataManager>();
        DataManager::Instance = save;
    }
    DataManager* save = nullptr;
};

TEST_P(UnreadableRecordsTest, TheTextIsKeptUnderItsBackupKeyAndSurvivesTheNextSave) {
    const ItemCase& c = GetParam();
    // A field of the wrong type, a string where the array belongs, and JSON cut off midway. The
    // backup key is the same for all three, so each new damaged text replaces the previous copy.
    for (const char* damaged :
         {R"({"Items":[{"CID":"three","id":"x"}]})", R"({"Items":"none"})", R"({"Items":[1,)"}) {
        SCOPED_TRACE(damaged);
        DataManager::SaveStringData(c.key, damaged, true);
        EXPECT_TRUE(c.loadsEmpty(*save));
        const std::string backup = DataManager::UnreadableBackupKey(c.key);
        EXPECT_EQ(DataManager::LoadStringData(backup, true, ""), damaged);
        EXPECT_TRUE(log_.Contains(engine::LogType::Error, "its text is kept under " + backup));
        c.save(*save);
        EXPECT_EQ(DataManager::LoadStringData(backup, true, ""), damaged);
        // Shows that the save really wrote the item; otherwise the surviving backup would prove
        // nothing.
        EXPECT_NE(DataManager::LoadStringData(c.key, true, ""), damaged);
    }
}

TEST_P(UnreadableRecordsTest, AReadableOrMissingItemKeepsNothingAside) {
    const ItemCase& c = GetParam();
    EXPECT_TRUE(c.loadsEmpty(*save));
    c.save(*save);
    // The first load met a missing item, this one meets the records just saved. Its result is
    // ignored because the item is no longer expected to be empty.
    c.loadsEmpty(*save);
    EXPECT_FALSE(DataManager::HasData(DataManager::UnreadableBackupKey(c.key)));
}

INSTANTIATE_TEST_SUITE_P(
    Items, UnreadableRecordsTest,
    testing::Values(ItemCase{"CarRecords", DataManager::CAR_DATAS_KEY,
                             [](DataManager& d) { return d.LoadCarsData().empty(); },
                             [](DataManager& d) { d.SaveCarDatas({CarData::Purchased(0)}); }},
                    ItemCase{"Consumables", DataManager::CONSUMABLES_DATA,
                             [](DataManager& d) { return !d.LoadConsumables(); },
                             [](DataManager& d) {
                                 d.SaveConsumablesItems({ConsumableData{0, 3}});
                             }},
                    ItemCase{"Drivers", DataManager::BUYS_CHARACHTER_DATAS,
                             [](DataManager& d) { return d.LoadDriversData().empty(); },
                             [](DataManager& d) {
                                 d.SaveDriversData(std::vector<int>{0, 2});
                             }}),
    [](const testing::TestParamInfo<ItemCase>& info) { return std::string(info.param.name); });

}  // namespace
