// The car records: their stored form, the manager's reads and changes, when it stores the array,
// and the guard that keeps an owned car's record when the car is given again.
#include <gmock/gmock.h>

#include "core/DataManager.h"
#include "engine/storage/Preferences.h"
#include "garage/CarsDataManager.h"
#include "tests/support/HeadlessEngine.h"

namespace {
using DataSaving::DataManager;
using testing::ElementsAre;

// The constructor starts the save layer before a test body runs, because Stored() goes straight
// through DataManager::Instance. A test then calls Wake() for a manager, changes records through
// it and compares Stored(), so that it checks what reached storage and not only the list in
// memory.
class CarsDataManagerTest : public test_support::HeadlessEngineTest {
protected:
    CarsDataManagerTest() { StartSaveLayer(); }

    // This has to run again after Restart() and before Wake(): the restart test expects the waking
    // manager to find its records through this instance.
    void StartSaveLayer() {
        auto& root = engine().CreateObject("GameManager");
        DataManager::Instance = &root.AddComponent<DataManager>();
    }
    CarsDataManager& Wake() {
        return engine().CreateObject("Garage").AddComponent<CarsDataManager>();
    }
    std::vector<CarData> Stored() const { return DataManager::Instance->LoadCarsData(); }

    // The fields set here differ from those of a plain Purchased record, and both rim fields are
    // filled, so a lost or reset field shows up when whole records are compared.
    static CarData Owned(int id) {
        CarData d = CarData::Purchased(id);
        d.MCSLO = 5;
        d.CSLS = 3;
        d.MCRSLO = 2;
        d.CSC = 1;
        d.SRID = 7;
        d.ORIDS = {4, 7};
        return d;
    }
};

TEST_F(CarsDataManagerTest, TheStoredRecordKeepsItsKeysInOrder) {
    // The backend and older saves read these exact keys, in this order.
    EXPECT_EQ(JsonHelper::ToJson(std::vector<CarData>{Owned(3)}),
              R"({"Items":[{"CID":3,"CST":2,"MCSLO":5,"CSLS":3,"MCTFLO":0,"CTFLO":0,"MCSPLO":0,)"
              R"("CSPLS":0,"MCRSLO":2,"CRSLS":0,"MCSTLO":0,"CSTLS":0,"MCBLO":0,"CBLS":0,"CSC":1,)"
              R"("SRID":7,"ORIDS":[4,7]}]})");
    // A record written without a rim list reads back as no rim bought.
    const auto read = JsonHelper::FromJsonArray<CarData>(R"({"Items":[{"CID":1,"CST":2}]})");
    // The assertion stops the test on a failed parse, since the next line dereferences the result.
    ASSERT_TRUE(read);
    EXPECT_EQ(read->front(), CarData::Purchased(1));
}

TEST_F(CarsDataManagerTest, ACarWithoutARecordReadsAsNotOwned) {
    CarsDataManager& cars = Wake();
    EXPECT_TRUE(cars.carDatas.empty());
    EXPECT_FALSE(cars.HasCarData(0));
    // A missing id gives a placeholder record with CID -1, not an error. The level and selected
    // rim readers answer 0, which an owned car can also have, so HasCarData() or the empty
    // optional of the rim list is needed to tell the two apart.
    const CarData none = cars.GetCarData(0);
    EXPECT_EQ(none.CID, -1);
    EXPECT_EQ(none.CST, CarStatus::Locked);
    EXPECT_EQ(none, CarData::NoRecord());
    EXPECT_EQ(cars.getCarSptialSelctedUpgradTypeLevel(0, UpgradeType::Motor), 0);
    EXPECT_EQ(cars.GetCarSelectedRingId(0), 0);
    EXPECT_EQ(cars.GetCarOpenedRingIds(0), std::nullopt);
}

TEST_F(CarsDataManagerTest, RecordsComeBackAfterARestartAndAReplacementChangesEveryField) {
    {
        CarsDataManager& cars = Wake();
        cars.AddCarData(3, Owned(3));
        cars.AddCarData(5, CarData::Purchased(5));
    }
    Restart();
    StartSaveLayer();
    CarsDataManager& cars = Wake();
    EXPECT_THAT(cars.carDatas, ElementsAre(Owned(3), CarData::Purchased(5)));
    // A second add for an id overwrites its record in place. Levels 5 and 3 and rims {4, 7} are
    // gone afterwards, nothing is merged, and car 3 still comes before car 5.
    cars.AddCarData(3, CarData::Purchased(3));
    EXPECT_THAT(Stored(), ElementsAre(CarData::Purchased(3), CarData::Purchased(5)));
}

// The member pointers name the two record fields a kind must change, so one test body can serve
// the whole list of kinds below.
struct LevelCase {
    UpgradeType type;
    int CarData::*highest;
    int CarData::*inUse;
};

class UpgradeLevelTest : public CarsDataManagerTest,
                         public testing::WithParamInterface<LevelCase> {};

TEST_P(UpgradeLevelTest, EachKindChangesItsOwnPairAndTheBoughtLevelIsStoredWithTheNextStep) {
    const LevelCase& c = GetParam();
    CarsDataManager& cars = Wake();
    cars.AddCarData(2, CarData::Purchased(2));
    EXPECT_EQ(cars.ChangeOpenedUpgradeValue(2, c.type, 1), 1);
    EXPECT_EQ(Stored().front(), CarData::Purchased(2)) << "not stored until the level in use moves";
    cars.ChangeSelectedLevelCarData(2, c.type, 1);
    // The expected record is a fresh one with only this kind's pair set. Comparing it whole also
    // catches a change written into another kind's fields.
    CarData expected = CarData::Purchased(2);
    expected.*c.highest = 1;
    expected.*c.inUse = 1;
    EXPECT_EQ(Stored().front(), expected);
    EXPECT_EQ(cars.getCarSptialSelctedUpgradTypeLevel(2, c.type), 1);
    // The record does not clamp: the garage never steps below 0, and its price rules clamp.
    cars.ChangeSelectedLevelCarData(2, c.type, -2);
    EXPECT_EQ(cars.getCarSptialSelctedUpgradTypeLevel(2, c.type), -1);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, UpgradeLevelTest,
    testing::Values(LevelCase{UpgradeType::Motor, &CarData::MCSLO, &CarData::CSLS},
                    LevelCase{UpgradeType::Tire, &CarData::MCTFLO, &CarData::CTFLO},
                    LevelCase{UpgradeType::Spring, &CarData::MCSPLO, &CarData::CSPLS},
                    LevelCase{UpgradeType::StickingToRoad, &CarData::MCSTLO, &CarData::CSTLS},
                    LevelCase{UpgradeType::Rotate, &CarData::MCRSLO, &CarData::CRSLS},
                    LevelCase{UpgradeType::Barband, &CarData::MCBLO, &CarData::CBLS}));

TEST_F(CarsDataManagerTest, AKindOutsideTheSixChangesNothing) {
    CarsDataManager& cars = Wake();
    cars.AddCarData(2, Owned(2));
    // The cast yields a kind that has no pair of fields in the record. Both changes must then
    // leave the record as it was, and the calls that return a level answer 0.
    const auto unknown = static_cast<UpgradeType>(6);
    EXPECT_EQ(cars.ChangeOpenedUpgradeValue(2, unknown, 1), 0);
    cars.ChangeSelectedLevelCarData(2, unknown, 1);
    EXPECT_EQ(cars.getCarSptialSelctedUpgradTypeLevel(2, unknown), 0);
    EXPECT_THAT(Stored(), ElementsAre(Owned(2)));
}

TEST_F(CarsDataManagerTest, RimsAreStoredAtOnce) {
    CarsDataManager& cars = Wake();
    cars.AddCarData(1, CarData::Purchased(1));
    cars.SetOpenedRingsIDs(1, {2, 9});
    cars.SetSelectedRingID(1, 9);
    EXPECT_EQ(Stored().front().ORIDS, (std::vector<int>{2, 9}));
    EXPECT_EQ(Stored().front().SRID, 9);
    EXPECT_EQ(cars.GetCarOpenedRingIds(1), (std::vector<int>{2, 9}));
}

TEST_F(CarsDataManagerTest, GivingACarTheDriverAlreadyOwnsKeepsItsUpgradesPaintAndRims) {
    CarsDataManager& cars = Wake();
    EXPECT_TRUE(cars.AddPurchasedCarData(4));
    EXPECT_EQ(cars.GetCarData(4), CarData::Purchased(4));
    // AddCarData() replaces a record whatever it holds, which is how the upgraded car gets in
    // here. AddPurchasedCarData() instead returns false when the id already has a record and
    // leaves that record alone.
    cars.AddCarData(4, Owned(4));
    EXPECT_FALSE(cars.AddPurchasedCarData(4));
    EXPECT_THAT(Stored(), ElementsAre(Owned(4)));
}

TEST_F(CarsDataManagerTest, StoringClearsTheCarsSyncMarkAndTheManagerStoresWhenDestroyed) {
    CarsDataManager& cars = Wake();
    DataManager::Instance->ClearMarks();
    // Pushing into the list bypasses the methods that store, so car 8 can reach storage only
    // through the manager's own save on destruction.
    cars.carDatas.push_back(CarData::Purchased(8));  // a change made without an operation
    engine().Destroy(cars.gameObject());
    engine().Tick(1.0 / 61);
    EXPECT_THAT(Stored(), ElementsAre(CarData::Purchased(8)));
    EXPECT_FALSE(DataManager::Instance->M_IsSENDCarData());
    EXPECT_FALSE(CarsDataManager::Instance);
}

TEST_F(CarsDataManagerTest, WithoutTheSaveLayerNothingIsStoredAndTheRecordsStayInMemory) {
    // The instance is cleared before the manager wakes, so both waking and adding must cope
    // without it. The last check asks the preferences directly because Stored() needs that
    // instance.
    DataManager::Instance.Reset();
    CarsDataManager& cars = Wake();
    cars.AddCarData(1, CarData::Purchased(1));
    EXPECT_TRUE(cars.HasCarData(1));
    EXPECT_FALSE(engine().preferences().HasKey(DataManager::CAR_DATAS_KEY));
}

}  // namespace
