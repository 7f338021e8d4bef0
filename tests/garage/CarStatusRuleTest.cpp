// The status the garage shows for each kind of car, with and without a record, around the
// car's switch threshold: the car list and the shown car use the same rule.
#include <gtest/gtest.h>

#include "core/DataManager.h"
#include "driving/car/Car.h"
#include "garage/CarStatusRule.h"
#include "garage/CarsDataManager.h"
#include "tests/support/HeadlessEngine.h"

namespace {

struct StatusCase {
    CarType kind;
    int switches;  // the car opens at 4
    bool owned;
    CarStatus status;
    bool openLockAnimation;
};

class CarStatusRuleTest : public test_support::HeadlessEngineTest,
                          public testing::WithParamInterface<StatusCase> {};

TEST_P(CarStatusRuleTest, TheRecordDecidesElseTheSwitchesWhateverTheCarCarries) {
    const StatusCase& c = GetParam();
    auto& records = engine().CreateObject("Garage").AddComponent<CarsDataManager>();
    Car& car = engine().CreateObject("Car").AddComponent<Car>();
    car.carID = 7;
    car.carType = c.kind;
    car.switchToOpenCar = 4;
    if (c.owned) records.AddCarData(7, CarData::Purchased(7));
    const ShownCarStatus shown = CarStatusFor(records, car, c.switches);
    EXPECT_EQ(shown.status, c.status);
    EXPECT_EQ(shown.isSetOpenLockAnimation, c.openLockAnimation);
}

std::vector<StatusCase> Cases() {
    std::vector<StatusCase> cases;
    for (CarType kind :
         {CarType::JustDriver, CarType::Taxi, CarType::Pickup, CarType::TaxiAndPickup}) {
        cases.push_back({kind, 3, false, CarStatus::Locked, false});
        cases.push_back({kind, 4, false, CarStatus::UnLocked, true});
        cases.push_back({kind, 9, false, CarStatus::UnLocked, true});
        cases.push_back({kind, 0, true, CarStatus::Purchased, false});
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(KindsAndSwitches, CarStatusRuleTest, testing::ValuesIn(Cases()));

}  // namespace
