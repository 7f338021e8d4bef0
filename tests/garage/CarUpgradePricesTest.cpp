// The price code of each upgrade slot from the record's levels: free steps back up to a level
// already bought, the next level's price, the top (also for damaged records and missing
// prices), and the four slots of the shipped cars.
#include <gmock/gmock.h>

#include "driving/car/CarTemplates.h"
#include "engine/physics/PhysicsWorld.h"
#include "garage/CarUpgrades.h"
#include "tests/support/HeadlessEngine.h"

namespace {
using CarUpgrades::kFreeStep;
using CarUpgrades::kTopLevel;

// Turns the upgrade levels in a car record into the code of a garage slot: a price, a free step or
// the top. LevelFieldsOf gives the two record fields of an upgrade type, Read brings their values
// into range, and PriceCode picks the code from the result and the price list. DrivenLevel bounds
// the level in use by the top alone, not by what was bought. The last test runs the same rules
// through SlotPrices on shipped cars. A price list is indexed by the current level, so level 0
// costs the first entry.
const std::vector<int> kPrices{100, 110, 120, 130, 140, 150, 160, 170, 180};

struct PriceCase {
    const char* name;
    UpgradeType type;
    // Matters only for Barband, whose top level is the number of stages less one. The other types
    // have a fixed top of 9.
    int strapStages;
    int inUse;
    int highest;
    std::vector<int> prices;
    int code;
    int readInUse;  // the level in use as the garage reads it
};

class PriceCodeTest : public testing::TestWithParam<PriceCase> {};

TEST_P(PriceCodeTest, CodeAndLevelAsRead) {
    const PriceCase& c = GetParam();
    const std::optional<UpgradeLevelFields> fields = LevelFieldsOf(c.type);
    // Stops the test before the optional is dereferenced below.
    ASSERT_TRUE(fields);
    CarData record = CarData::Purchased(1);
    // The raw numbers go straight into the record, so a case can hold levels that Read has to
    // correct.
    record.*(fields->inUse) = c.inUse;
    record.*(fields->highestBought) = c.highest;
    const CarUpgrades::SlotLevels levels = CarUpgrades::Read(record, c.type, c.strapStages);
    EXPECT_EQ(CarUpgrades::PriceCode(levels, c.prices), c.code);
    EXPECT_EQ(levels.inUse, c.readInUse);
}

// At level 4 with 4 bought, the code is the price at index 4, 140. At level 3 with 5 bought, the
// step is free. In use 6 with only 2 bought reads as 2 and costs 120, while 14 reads as 9. The top
// is decided before the list is consulted, so a tenth price is not used, and a level without a
// price also gives the top code.
INSTANTIATE_TEST_SUITE_P(
    Slots, PriceCodeTest,
    testing::Values(
        PriceCase{"FirstLevel", UpgradeType::Motor, 0, 0, 0, kPrices, 100, 0},
        PriceCase{"NextLevelPrice", UpgradeType::Tire, 0, 4, 4, kPrices, 140, 4},
        PriceCase{"BackUpToABoughtLevelIsFree", UpgradeType::Spring, 0, 3, 5, kPrices, kFreeStep,
                  3},
        PriceCase{"TopLevel", UpgradeType::Rotate, 0, 9, 9, kPrices, kTopLevel, 9},
        PriceCase{"TopLevelWithAPriceForIt",
                  UpgradeType::StickingToRoad,
                  0,
                  9,
                  9,
                  {1, 2, 3, 4, 5, 6, 7, 8, 9, 10},
                  kTopLevel,
                  9},
        PriceCase{"StrapTopIsStagesLessOne",
                  UpgradeType::Barband,
                  4,
                  3,
                  3,
                  {10, 20, 30, 40},
                  kTopLevel,
                  3},
        PriceCase{"StrapPrice", UpgradeType::Barband, 4, 2, 2, {10, 20, 30}, 30, 2},
        PriceCase{
            "StrapWithoutAPriceShowsTheTop", UpgradeType::Barband, 4, 2, 2, {10, 20}, kTopLevel, 2},
        PriceCase{"StrapOnACarWithoutStraps", UpgradeType::Barband, 0, 0, 0, {}, kTopLevel, 0},
        PriceCase{"TooFewUpgradePrices", UpgradeType::Motor, 0, 5, 5, {1, 2, 3}, kTopLevel, 5},
        // Damaged or recovered records.
        PriceCase{"InUseAboveBoughtIsNoFreeStep", UpgradeType::Motor, 0, 6, 2, kPrices, 120, 2},
        PriceCase{"InUseAboveTheTop", UpgradeType::Motor, 0, 14, 14, kPrices, kTopLevel, 9},
        PriceCase{"BoughtAboveTheTop", UpgradeType::Tire, 0, 9, 30, kPrices, kTopLevel, 9},
        PriceCase{"StrapPastItsStages", UpgradeType::Barband, 2, 5, 5, {10, 20}, kTopLevel, 1},
        PriceCase{"NegativeLevels", UpgradeType::Spring, 0, -3, -1, kPrices, 100, 0}),
    [](const testing::TestParamInfo<PriceCase>& info) { return std::string(info.param.name); });

TEST(CarUpgradeLevelsTest, TopLevelsAndTheLevelTheCarDrives) {
    for (UpgradeType type : {UpgradeType::Motor, UpgradeType::Tire, UpgradeType::Spring,
                             UpgradeType::StickingToRoad, UpgradeType::Rotate})
        EXPECT_EQ(CarUpgrades::TopLevel(type, 3), 9);
    EXPECT_EQ(CarUpgrades::TopLevel(UpgradeType::Barband, 3), 2);
    CarData record;
    record.CSLS = 12;  // beyond what was bought too: the run keeps only within the top
    // A negative level is raised to 0, and the strap level 4 below is cut to 2, the top for three
    // stages.
    record.CTFLO = -2;
    record.CBLS = 4;
    EXPECT_EQ(CarUpgrades::DrivenLevel(record, UpgradeType::Motor, 3), 9);
    EXPECT_EQ(CarUpgrades::DrivenLevel(record, UpgradeType::Tire, 3), 0);
    EXPECT_EQ(CarUpgrades::DrivenLevel(record, UpgradeType::Barband, 3), 2);
}

class SlotPricesTest : public test_support::HeadlessEngineTest {
protected:
    // The physics module and the templates must both be in place before Build instantiates a car
    // by name.
    SlotPricesTest() {
        engine().AddModule(std::make_unique<engine::PhysicsWorld>());
        CarTemplates::RegisterFolder(engine(), JADDE_DATA_DIR "/cars");
    }
    const Car& Build(const std::string& name) {
        return *engine().Instantiate(name).GetComponent<Car>();
    }
};

TEST_F(SlotPricesTest, TheFourthSlotTakesTheStrapPricesOnACargoCarAndTheUpgradePricesElse) {
    const Car& pickup = Build("Pickup");
    ASSERT_EQ(pickup.upgradeTypes[3], UpgradeType::Barband);
    CarData record = CarData::Purchased(pickup.carID);
    // Motor is at its highest bought level, so its slot shows the price at index 2. Tire is at 1
    // with 4 bought, so its step is free. The other two slots are still at level 0 and show the
    // first price of their own list.
    record.MCSLO = record.CSLS = 2;
    record.MCTFLO = 4;
    record.CTFLO = 1;
    EXPECT_THAT(
        CarUpgrades::SlotPrices(pickup, record),
        testing::ElementsAre(pickup.carUpgradesAmount[2], kFreeStep, pickup.carUpgradesAmount[0],
                             pickup.carBarbandsUpgradesAmount[0]));
    // The last strap stage is the top, so the fourth slot changes from a price to the top code.
    record.MCBLO = record.CBLS = static_cast<int>(pickup.barbands.size()) - 1;
    EXPECT_EQ(CarUpgrades::SlotPrices(pickup, record)[3], kTopLevel);

    const Car& jeep = Build("Jeep");
    ASSERT_EQ(jeep.upgradeTypes[3], UpgradeType::Rotate);
    // A fresh record, so none of the pickup's levels carry over.
    record = CarData::Purchased(jeep.carID);
    record.MCRSLO = record.CRSLS = 3;
    // Reading this pair by mistake would give the top code instead of the price at index 3.
    record.MCSTLO = record.CSTLS = 9;  // the other fourth kind's pair is not this car's
    EXPECT_EQ(CarUpgrades::SlotPrices(jeep, record)[3], jeep.carUpgradesAmount[3]);
}

}  // namespace
