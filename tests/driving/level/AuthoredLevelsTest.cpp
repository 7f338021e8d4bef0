// The game's levels: every file loads and passes the level checks, agrees with its catalogue
// entry, puts a pit with a kill zone, a barrier and an environment trigger on its road and notes
// only upgrades its car can take; its starting car, driven by the skilled scripted driver,
// crosses the finish line at the end marker with every rider alive and fuel to spare; and the
// held right pedal, which finishes the first levels, loses the later ones.
#include <gmock/gmock.h>

#include <algorithm>
#include <filesystem>

#include "driving/car/Character.h"
#include "driving/car/CharacterTemplates.h"
#include "driving/level/LevelCatalogue.h"
#include "driving/level/LevelFile.h"
#include "driving/pickups/ItemPlacement.h"
#include "driving/run/LevelHandlerMission.h"
#include "driving/tools/TestDrive.h"
#include "tests/driving/DrivingFixture.h"
#include "tests/support/JsonEdits.h"

namespace driving_test {
namespace {

/// Physics steps of 0.02 s a drive may take: four minutes.
constexpr int kMaxSteps = 12000;
/// The part of the tank the skilled driver has left at the finish: a run that hinged on the
/// last drops of fuel would be lost by a slightly slower driver.
constexpr float kFuelToSpare = 0.1f;

using Json = nlohmann::json;

class AuthoredLevelTest : public DrivingTest {
protected:
    AuthoredLevelTest() { CharacterTemplates::RegisterFolder(engine(), kData / "characters"); }

    static LevelFile Load(const char* file) { return LoadLevelFile(kData / "levels" / file); }
    /// A level's file as written, for the facts of its data the game keeps in no field.
    static Json FileOf(const char* file) { return test_support::ReadJson(kData / "levels" / file); }

    /// The areas of `list` whose centre lies between the level's markers.
    static std::vector<Json> OnTheRoad(const LevelFile& level, const Json& list) {
        std::vector<Json> found;
        for (const Json& item : list) {
            const float x = item.at("position")[0].get<float>();
            if (x > level.start.x && x < level.end.x) found.push_back(item);
        }
        return found;
    }

    /// Runs the level with `pedals` until it ends or kMaxSteps have run.
    const LevelHandler& DriveToTheEnd(const LevelFile& level, TestDrive::Pedals pedals) {
        TestDrive::Start(engine(), level.source, pedals);
        const LevelHandler& run = *LevelHandler::Instance;
        for (int step = 0; step < kMaxSteps && !run.IsGamePlayEnded; ++step) Steps(1);
        return run;
    }
};

class AuthoredLevelsTest : public AuthoredLevelTest,
                           public testing::WithParamInterface<const char*> {
protected:
    LevelFile ThisLevel() const { return Load(GetParam()); }
    Json ThisFile() const { return FileOf(GetParam()); }
};

TEST_P(AuthoredLevelsTest, TheSkilledDriverFinishesInTheStartingCarWithItsRiders) {
    const LevelFile level = ThisLevel();
    const LevelHandler& run = DriveToTheEnd(level, {.skilled = true});
    EXPECT_TRUE(run.__isDone) << TestDrive::Outcome();
    ASSERT_TRUE(run.carCS);
    EXPECT_GE(run.carCS->bakSpace_Value, kFuelToSpare * run.carCS->bakSpace)
        << TestDrive::Outcome();
    ASSERT_TRUE(run.Driver);
    EXPECT_FALSE(run.Driver->isDead);
    if (ThisFile().at("mode").at("kind") != "taxi") return;
    const auto& passengers = dynamic_cast<const LevelHandlerMission&>(run).passengers;
    ASSERT_FALSE(passengers.empty());
    for (const auto& passenger : passengers) {
        ASSERT_TRUE(passenger);
        EXPECT_FALSE(passenger->isDead);
    }
}

TEST_P(AuthoredLevelsTest, ItsRoadHasAPitWithAKillZoneABarrierAndAChangeOfScenery) {
    const LevelFile level = ThisLevel();
    const Json props = ThisFile().at("props");
    const auto ground = ItemPlacement::TrackGround(level.tracks);
    const std::vector<Json> zones = OnTheRoad(level, props.value("killZones", Json::array()));
    const bool inAPit = std::any_of(zones.begin(), zones.end(), [&](const Json& zone) {
        const float top = zone["position"][1].get<float>() + zone["size"][1].get<float>() / 2;
        const auto below = ground(zone["position"][0].get<float>());
        return !below || *below < top;
    });
    EXPECT_TRUE(inAPit) << "no kill zone lies in a pit between the markers";

    std::vector<Json> triggers;
    for (const Json& barrier : props.value("barriers", Json::array()))
        triggers.push_back(barrier.at("trigger"));
    EXPECT_FALSE(OnTheRoad(level, triggers).empty()) << "no barrier fires between the markers";
    EXPECT_FALSE(OnTheRoad(level, props.value("environmentTriggers", Json::array())).empty())
        << "the scenery never changes between the markers";
}

TEST_P(AuthoredLevelsTest, ItsCatalogueEntryShowsItsDistanceAndPassengers) {
    const LevelFile level = ThisLevel();
    const LevelCatalogue catalogue = LevelCatalogue::Load(kData / "levels" / "catalogue.json");
    std::vector<const ::Level*> entries;
    for (const auto& mission : catalogue.missions) entries.push_back(mission.get());
    for (const auto& adventure : catalogue.adventures) entries.push_back(adventure.get());
    const auto entry = std::find_if(entries.begin(), entries.end(), [&](const ::Level* e) {
        return e->SceneName == level.sceneName;
    });
    ASSERT_NE(entry, entries.end()) << level.sceneName << " is not in the catalogue";
    EXPECT_EQ((*entry)->levelDistance, static_cast<int>(level.end.x - level.start.x));
    if (const auto* taxi = dynamic_cast<const TaxiLevel*>(*entry)) {
        EXPECT_EQ(taxi->passengers,
                  static_cast<int>(ThisFile().at("mode").at("passengers").size()));
    }
}

TEST_P(AuthoredLevelsTest, ItsUpgradeNotesNameUpgradesTheGarageSellsForItsCar) {
    const Json mode = ThisFile().at("mode");
    if (!mode.contains("upgrades")) return;
    Json sold;
    for (const auto& file : std::filesystem::directory_iterator(kData / "cars")) {
        const Json car = test_support::ReadJson(file.path());
        if (car.at("carName") == mode.at("car")) sold = car.at("upgradeTypes");
    }
    ASSERT_FALSE(sold.is_null()) << "no car " << mode.at("car");
    for (const Json& upgrade : mode.at("upgrades"))
        EXPECT_NE(std::find(sold.begin(), sold.end(), upgrade), sold.end())
            << mode.at("car") << " takes no " << upgrade;
}

INSTANTIATE_TEST_SUITE_P(
    Levels, AuthoredLevelsTest,
    testing::Values("m01-taxi.level.json", "m02-freight.level.json", "m03-taxi.level.json",
                    "m04-taxi.level.json", "m05-freight.level.json", "m06-taxi.level.json",
                    "m07-freight.level.json", "m08-freight.level.json", "m09-taxi.level.json",
                    "m10-taxi.level.json", "m11-freight.level.json", "m12-taxi.level.json",
                    "a01.level.json", "a02.level.json", "a03.level.json", "a04.level.json"),
    [](const testing::TestParamInfo<const char*>& info) {
        std::string name = info.param;
        name = name.substr(0, name.find('.'));
        std::erase(name, '-');
        return name;
    });

struct HeldGasCase {
    const char* file;
    /// How the run ends, as the outcome line starts.
    const char* outcome;
};

class HeldGasTest : public AuthoredLevelTest, public testing::WithParamInterface<HeldGasCase> {};

// The later taxi missions hide a pit behind a sharp crest: a car that comes over it flat out
// flies past the descent and its kicker into the pit. The later freight missions cut a ditch
// into the road: a car that comes to its lip flat out flies across and lands on the far wall,
// and the jolt throws the cargo. The later adventures keep their fuel just past crests, low on
// the road, where a car flying off the crest passes high above it and runs dry.
TEST_P(HeldGasTest, FinishesTheGentleLevelsAndLosesTheLaterOnes) {
    const LevelHandler& run = DriveToTheEnd(Load(GetParam().file), {.right = true});
    EXPECT_TRUE(run.IsGamePlayEnded);
    EXPECT_THAT(TestDrive::Outcome(), testing::StartsWith(GetParam().outcome));
}

INSTANTIATE_TEST_SUITE_P(
    Levels, HeldGasTest,
    testing::Values(HeldGasCase{"m01-taxi.level.json", "finished"},
                    HeldGasCase{"m02-freight.level.json", "finished"},
                    HeldGasCase{"m03-taxi.level.json", "finished"},
                    HeldGasCase{"m04-taxi.level.json", "finished"},
                    HeldGasCase{"m05-freight.level.json", "finished"},
                    HeldGasCase{"m06-taxi.level.json", "lost (DeadDriver)"},
                    HeldGasCase{"m07-freight.level.json", "lost (FailBar)"},
                    HeldGasCase{"m08-freight.level.json", "lost (FailBar)"},
                    HeldGasCase{"m09-taxi.level.json", "lost (DeadDriver)"},
                    HeldGasCase{"m10-taxi.level.json", "lost (DeadDriver)"},
                    HeldGasCase{"m11-freight.level.json", "lost (FailBar)"},
                    HeldGasCase{"m12-taxi.level.json", "lost (DeadDriver)"},
                    HeldGasCase{"a01.level.json", "finished"},
                    HeldGasCase{"a02.level.json", "finished"},
                    HeldGasCase{"a03.level.json", "lost (OutOfFuel)"},
                    HeldGasCase{"a04.level.json", "lost (OutOfFuel)"}),
    [](const testing::TestParamInfo<HeldGasCase>& info) {
        std::string name = info.param.file;
        name = name.substr(0, name.find('.'));
        std::erase(name, '-');
        return name;
    });

}  // namespace
}  // namespace driving_test
