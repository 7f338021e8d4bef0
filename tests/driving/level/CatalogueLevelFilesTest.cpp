// The catalogue against the level files: where both hold a fact of a level (its kind, the
// passengers seated, the car a direct start drives) they must agree, and a mismatch names both
// files.
#include <gmock/gmock.h>

#include "driving/level/LevelCatalogue.h"
#include "driving/level/LevelScenes.h"
#include "tests/driving/DrivingFixture.h"
#include "tests/support/JsonEdits.h"

namespace driving_test {
namespace {

using engine::data::DataFileError;

// Builds small catalogues from JSON text and holds them against the level files of the data
// folder. The fixture registers that folder's levels with the engine, which CheckLevels then
// receives to find the level behind each row. One test takes the catalogue file itself and expects
// no error; the other joins one mission row and one adventure row, one of them wrong, and compares
// the start and a later part of the error. The two rows below are the good halves that the cases
// pair with a damaged one.
constexpr const char* kTaxi =
    R"({"levelName":"m","SceneName":"M 1 T","missionType":"Savari","allowCarType":"Taxi","passengers":1})";
constexpr const char* kAdventure =
    R"({"levelName":"a","SceneName":"A 1","allowCarType":"TaxiAndPickup"})";

struct MismatchCase {
    const char* name;
    // One JSON object each, placed as the single entry of its array, which is why the paths in the
    // expected errors have the index 0.
    const char* mission;
    const char* adventure;
    /// What the error says of the catalogue, then of the level file; empty when none.
    const char* catalogue;
    // Searched for anywhere in the error, so the folder before the file name need not be spelled
    // out. An empty string is found in every text, which leaves NoLevelFile checked by its
    // beginning alone.
    const char* levelFile;
};

class CatalogueLevelFilesTest : public DrivingTest, public testing::WithParamInterface<MismatchCase> {
protected:
    // The engine already exists here, because base classes are constructed first. Without these
    // scenes a row's SceneName would lead to no level file.
    CatalogueLevelFilesTest() { LevelScenes::RegisterFolder(engine(), kData / "levels"); }
};

TEST_F(CatalogueLevelFilesTest, TheShippedCatalogueAgreesWithItsLevelFiles) {
    // An exception from reading the catalogue or from the comparison fails the test.
    EXPECT_NO_THROW(LevelCatalogue::Load(kData / "levels" / "catalogue.json").CheckLevels(engine()));
}

TEST_P(CatalogueLevelFilesTest, AMismatchNamesTheCatalogueAndTheLevelFile) {
    const MismatchCase& c = GetParam();
    // The rows are pasted in unchanged, so each must be a complete object: the result reads
    // {"missions":[{...}],"adventures":[{...}]}.
    const std::string text = std::string(R"({"missions":[)") + c.mission + R"(],"adventures":[)" +
                             c.adventure + "]}";
    // Parsing happens outside RejectionOf on purpose: the rows have to be well formed, and only
    // the comparison with the level files may refuse them. The second argument is the name that
    // the error begins with.
    const LevelCatalogue catalogue = LevelCatalogue::Parse(text, "catalogue.json");
    const std::string error =
        test_support::RejectionOf<DataFileError>([&] { catalogue.CheckLevels(engine()); });
    EXPECT_THAT(error, testing::StartsWith(c.catalogue));
    EXPECT_THAT(error, testing::HasSubstr(c.levelFile));
}

// Each expected pair gives the path in the catalogue and then the one in the level file. In
// Passengers the row says 2 while /mode/passengers of the level seats 1; in MissionKind a Bari row
// counts as 'freight' but its level is 'taxi'.
INSTANTIATE_TEST_SUITE_P(
    Cases, CatalogueLevelFilesTest,
    testing::Values(
        MismatchCase{
            "Passengers",
            R"({"levelName":"m","SceneName":"M 1 T","missionType":"Savari","allowCarType":"Taxi","passengers":2})",
            kAdventure, "catalogue.json: /missions/0/passengers: 2, but ",
            "m01-taxi.level.json: /mode/passengers seats 1"},
        MismatchCase{
            "MissionKind",
            R"({"levelName":"m","SceneName":"M 1 T","missionType":"Bari","allowCarType":"Taxi"})",
            kAdventure, "catalogue.json: /missions/0/missionType: the level is 'freight', but ",
            "m01-taxi.level.json: /mode/kind is 'taxi'"},
        MismatchCase{"AdventureKind", kTaxi,
                     R"({"levelName":"a","SceneName":"M 3 T","allowCarType":"TaxiAndPickup"})",
                     "catalogue.json: /adventures/0/SceneName: the level is 'adventure', but ",
                     "m03-taxi.level.json: /mode/kind is 'taxi'"},
        MismatchCase{
            "CarNotAllowed",
            R"({"levelName":"m","SceneName":"M 1 T","missionType":"Savari","allowCarType":"Pickup","passengers":1})",
            kAdventure, "catalogue.json: /missions/0/allowCarType: 'Pickup' allows no Taxi car, but ",
            "m01-taxi.level.json: /mode/car is 'Taxi'"},
        MismatchCase{"NoCarForJustTheDriver", kTaxi,
                     R"({"levelName":"a","SceneName":"A 1","allowCarType":"JustDriver"})",
                     "catalogue.json: /adventures/0/allowCarType: 'JustDriver' allows no ",
                     "a01.level.json: /mode/car is 'Jeep'"},
        MismatchCase{
            "NoLevelFile",
            R"({"levelName":"m","SceneName":"M 99 T","missionType":"Savari","allowCarType":"Taxi"})",
            kAdventure, "catalogue.json: /missions/0/SceneName: no level file has the scene 'M 99 T'",
            ""}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace driving_test
