// The shipped cars fill the garage's catalogue, and a car file whose catalogue position is taken
// or out of range stops the start naming the files.
#include <gmock/gmock.h>

#include <fstream>

#include "driving/car/CarTemplates.h"
#include "engine/data/DataFileReader.h"
#include "tests/support/HeadlessEngine.h"
#include "tests/support/JsonEdits.h"

namespace {
const std::filesystem::path kCars = JADDE_DATA_DIR "/cars";

class CarCatalogueTest : public test_support::HeadlessEngineTest {
protected:
    /// Writes the taxi's file under `name` with carName `name` and Order `order`.
    void Copy(const std::string& name, int order) {
        nlohmann::json car = test_support::ReadJson(kCars / "taxi.json");
        car["carName"] = name;
        car["Order"] = order;
        std::ofstream(folder.path() / (name + ".json")) << car.dump();
    }
    std::string Rejection() {
        return test_support::RejectionOf<engine::data::DataFileError>(
            [&] { CarTemplates::RegisterFolder(engine(), folder.path()); });
    }
    test_support::TempDir folder;
};

TEST_F(CarCatalogueTest, TheShippedCarsCoverEveryKindWithTheirOwnPlaces) {
    const auto cars = CarTemplates::RegisterFolder(engine(), kCars);
    std::set<CarType> kinds;
    for (const auto& car : cars) kinds.insert(car->carType);
    EXPECT_GE(cars.size(), 6u);
    EXPECT_THAT(kinds, testing::IsSupersetOf({CarType::Taxi, CarType::Pickup,
                                              CarType::TaxiAndPickup, CarType::JustDriver}));
}

TEST_F(CarCatalogueTest, AnOrderTakenTwiceOrOutOfRangeIsRefused) {
    Copy("A", 0);
    Copy("B", 0);
    EXPECT_THAT(Rejection(),
                testing::AllOf(testing::HasSubstr("B.json: Order: 0 is also the Order of"),
                               testing::HasSubstr("A.json")));
    Copy("B", 2);
    EXPECT_THAT(Rejection(), testing::HasSubstr("B.json: Order: 2 is outside 0..1"));
    Copy("B", 1);
    EXPECT_EQ(CarTemplates::RegisterFolder(engine(), folder.path()).size(), 2u);
}

}  // namespace
