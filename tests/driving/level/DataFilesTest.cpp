// Car and level files: the shipped ones load and build, and a damaged one is rejected with a
// message that names the file and the field.
#include <gmock/gmock.h>

#include <fstream>

#include "driving/level/LevelFile.h"
#include "engine/data/DataFileReader.h"
#include "tests/driving/DrivingFixture.h"
#include "tests/support/JsonEdits.h"
#include "tests/support/TempDir.h"

using engine::data::DataFileError;

namespace driving_test {
namespace {

using Json = nlohmann::json;

// Takes a shipped car or track as JSON, changes one field, writes the result to a temporary folder
// and expects the loader to refuse it with an error that begins with the file's path and the
// field. As the source is a shipped file, the changed field is the one thing that can be at fault.
// The car and level suites share the case type and the writing helper and differ in source and
// loader. The last test goes the other way: it instantiates the registered cars and compares the
// objects with their data.
struct Damage {
    const char* name;
    const char* pointer;  // JSON pointer of the field to change
    Json value;           // null removes the field
    // Can be shorter than the pointer: BadColor changes /colors/1, yet the error names the whole
    // list, /colors. It can also be longer: the bounds cases replace /bounds and the error names
    // the member inside it.
    const char* field;    // what the message must name
};

class DamagedFileTest : public testing::TestWithParam<Damage> {
protected:
    // Returns the full path, because the tests expect the error to begin with it.
    std::filesystem::path Write(const Json& json, const char* name) {
        const auto file = dir_.path() / name;
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before a loader opens the file.
        std::ofstream(file) << json.dump(2);
        return file;
    }
    // A new fixture object is made for each case, so the files of two cases never meet in one
    // folder.
    test_support::TempDir dir_;
};

// Empty, but needed: a TEST_P runs with the values instantiated for its own fixture class. With
// one class for both suites, level damage would be applied to the car file.
class DamagedCarTest : public DamagedFileTest {};

TEST_P(DamagedCarTest, IsRejectedNamingTheFileAndTheField) {
    Json car = test_support::ReadJson(kData / "cars" / "taxi.json");
    test_support::EditAt(car, GetParam().pointer, GetParam().value);
    const auto file = Write(car, "broken-car.json");
    // For ZeroMass the error has to begin with the path, then ": /body/mass".
    EXPECT_THAT(test_support::RejectionOf<DataFileError>([&] { LoadCarTemplate(file); }),
                testing::StartsWith(file.string() + ": " + GetParam().field));
}

// MisspeltTuning adds a key instead of changing one, so unknown keys must be refused. FourthSlot
// writes to index 3, one past the three allowed. In CrossedOutline the edge from (0,0) to (1,1)
// meets the edge from (1,0) to (0,1) at (0.5,0.5), so the outline cuts itself.
INSTANTIATE_TEST_SUITE_P(
    Fields, DamagedCarTest,
    testing::Values(Damage{"NoWheelRadius", "/wheels/front/radius", nullptr,
                           "/wheels/front/radius"},
                    Damage{"ZeroMass", "/body/mass", 0, "/body/mass"},
                    Damage{"BadPowerSide", "/tuning/powerSide", "front", "/tuning/powerSide"},
                    Damage{"MisspeltTuning", "/tuning/motorTorqe", 5, "/tuning/motorTorqe"},
                    Damage{"BadColor", "/colors/1", "yellow", "/colors"},
                    Damage{"FourthSlot", "/upgradeTypes/3", "Motor", "/upgradeTypes"},
                    Damage{"NoSeats", "/seats", Json::array(), "/seats"},
                    Damage{"CrossedOutline", "/body/colliders/0/polygon",
                           Json::parse("[[0,0],[1,1],[1,0],[0,1]]"), "/body/colliders/0/polygon"},
                    Damage{"PartMount", "/parts/0/mount/type", "glue", "/parts/0/mount/type"}),
    [](const testing::TestParamInfo<Damage>& info) { return std::string(info.param.name); });

class DamagedLevelTest : public DamagedFileTest {};

TEST_P(DamagedLevelTest, IsRejectedNamingTheFileAndTheField) {
    Json level = test_support::ReadJson(kData / "levels" / "test-track.level.json");
    test_support::EditAt(level, GetParam().pointer, GetParam().value);
    const auto file = Write(level, "broken.level.json");
    EXPECT_THAT(test_support::RejectionOf<DataFileError>([&] { LoadLevelFile(file); }),
                testing::StartsWith(file.string() + ": " + GetParam().field));
}

// A chain has to run from left to right; the damaged one has x falling from 10 over 5 to 0. The
// 99999 values lie far outside the track, so these cases need no change when its length does. The
// bounds cases put in an object with a single member.
INSTANTIATE_TEST_SUITE_P(
    Fields, DamagedLevelTest,
    testing::Values(Damage{"EmptyAirTimeTable", "/controller/_coinForAirTimeUnit", Json::array(),
                           "/controller/_coinForAirTimeUnit"},
                    Damage{"TrackWoundRightToLeft", "/tracks/0/chain",
                           Json::parse("[[10,0],[5,1],[0,0]]"), "/tracks/0/chain"},
                    Damage{"EndBeforeStart", "/end", Json::parse("[-5,0]"), "/end"},
                    Damage{"GroundAboveTrack", "/tracks/0/bottom", 0, "/tracks/0/bottom"},
                    Damage{"UnknownMode", "/mode", "race", "/mode"},
                    // A world left open: somewhere the car falls without being lost.
                    Damage{"FloorAboveTheTrack", "/bounds", Json{{"floor", 1000}}, "/bounds/floor"},
                    Damage{"LeftEndPastTheRoad", "/bounds", Json{{"left", -99999}}, "/bounds/left"},
                    Damage{"RightEndBeforeTheEndMarker", "/bounds", Json{{"right", -99999}},
                           "/bounds/right"},
                    Damage{"StartPastTheRoad", "/start", Json::parse("[-99999, 0]"), "/start"},
                    Damage{"EndPastTheRoad", "/end", Json::parse("[99999, 0]"), "/end"}),
    [](const testing::TestParamInfo<Damage>& info) { return std::string(info.param.name); });

class ShippedCarsTest : public DrivingTest {};

// The cars are already registered with the engine when the test begins.
TEST_F(ShippedCarsTest, EveryCarBuildsWithItsPartsWheelsAndPaint) {
    const auto& cars = CarTemplates::Registered(engine());
    // An assertion that ends the test, since the loop below would pass unseen over an empty list.
    // Adding a car to the data means raising this number.
    ASSERT_EQ(cars.size(), 6u);
    for (const auto& data : cars) {
        // Adds the car's source file to each failure reported in this round of the loop.
        SCOPED_TRACE(data->source);
        engine::GameObject& root = engine().Instantiate(data->templateName);
        const Car& car = *root.GetComponent<Car>();
        EXPECT_EQ(car.carName, data->carName);
        EXPECT_TRUE(car.wjRight && car.wjLeft && car.rightWheel && car.leftWheel &&
                    car.ChechOnGroud);
        EXPECT_EQ(car.rightWheel->name(), data->front.name);
        EXPECT_FALSE(car.partsOfBody.empty());
        EXPECT_FALSE(car.variableColorObjects.empty());
        // Holds in both directions: a car whose file lists parts has at least one such component,
        // and a car without parts has none.
        EXPECT_EQ(root.GetComponentsInChildren<CarChildObjects>().size() > 0, !data->parts.empty());
        EXPECT_GE(car.charachters(), 1);
    }
    EXPECT_THAT(engine().templates().Find("Pickup").name, "Pickup");
}

}  // namespace
}  // namespace driving_test
