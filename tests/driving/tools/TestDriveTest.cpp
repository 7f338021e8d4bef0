// Test drives of the game's levels select the catalogue level of their scene, as the level menu
// does: a mission's first finish pays its reward and a switch and writes its record, a replay
// pays the rent alone; an adventure records its distance and its coin boxes, which pay the
// catalogue amounts and stay taken; a level file outside the catalogue earns and saves nothing.
#include <gmock/gmock.h>

#include <fstream>

#include "driving/car/CharacterTemplates.h"
#include "driving/level/LevelCatalogue.h"
#include "driving/level/LevelSections.h"
#include "driving/pickups/CoinBox.h"
#include "driving/run/LevelHandlerAdventure.h"
#include "driving/run/LevelHandlerFreight.h"
#include "driving/tools/TestDrive.h"
#include "tests/driving/DrivingFixture.h"

namespace driving_test {
namespace {

/// Physics steps of 0.02 s a drive may take: four minutes.
constexpr int kMaxSteps = 12000;

class TestDriveTest : public DrivingTest {
protected:
    // Characters, scenes and the catalogue come from the game's own data folder. The catalogue is
    // loaded anew for each test, so a test may change its amounts without touching the next one.
    TestDriveTest() {
        CharacterTemplates::RegisterFolder(engine(), kData / "characters");
        LevelScenes::RegisterFolder(engine(), kData / "levels");
        progress().catalogue = LevelCatalogue::Load(kData / "levels" / "catalogue.json");
    }

    static LevelsDataManagers& progress() { return *LevelsDataManagers::Instance; }

    /// Starts the level on the right pedal and records its coin payments by kind.
    LevelHandler& Start(const std::string& level) {
        TestDrive::Start(engine(), level, {.right = true});
        // Cleared once the new run is up, so the lists hold the payments of this run alone.
        payments.clear();
        // Subscribed after TestDrive::Start, because LevelHandler::Instance is the new run's
        // handler from then on. Payments made during the start itself are not recorded.
        paid_ = LevelHandler::Instance->OnAddCoin.Subscribe(
            [this](int amount, std::string_view type, std::string_view) {
                // The kind arrives as a view, which may not outlive the call, so the key is a
                // string of its own.
                payments[std::string(type)].push_back(amount);
            });
        return *LevelHandler::Instance;
    }
    /// Drives until the run ends or the car passes x.
    void DriveUntil(float x = 1e9f) {
        // Steps one physics step at a time and stops at the run's end, at x, or after kMaxSteps
        // (12000 × 0.02 s = 240 s). It does not tell which came first, so callers check __isDone.
        // The default x lies far beyond a track, which leaves the other two.
        const LevelHandler& run = *LevelHandler::Instance;
        for (int step = 0;
             step < kMaxSteps && !run.IsGamePlayEnded && run.carCS->transform().position().x < x;
             ++step)
            Steps(1);
    }
    // A kind that was never paid gives an empty list, because operator[] adds the missing key;
    // this is also why the method cannot be const.
    std::vector<int> Paid(const std::string& type) { return payments[type]; }

    std::map<std::string, std::vector<int>> payments;

private:
    engine::Subscription paid_;
};

TEST_F(TestDriveTest, AMissionPaysItsRewardAndASwitchOnTheFirstFinishAndTheRentOnAReplay) {
    const MissionLevel& first = *progress().catalogue.missions.at(0);
    ASSERT_EQ(first.SceneName, "M 1 T");
    struct Finish {
        int paid;
        int switches;
    };
    // Both passes share the same progress, so the second is a replay: the payment drops from rent
    // plus reward to the rent, and the switch count stays at 1.
    for (const Finish expected : {Finish{first.rent + first.reward, 1}, Finish{first.rent, 1}}) {
        SCOPED_TRACE(expected.paid);
        const LevelHandler& run = Start("M 1 T");
        // Compared by address: the run must hold the catalogue's own entry, not an equal copy.
        EXPECT_EQ(run.__level.get(), &first);
        DriveUntil();
        ASSERT_TRUE(run.__isDone) << TestDrive::Outcome();
        EXPECT_THAT(Paid("EndGame"), testing::ElementsAre(expected.paid));
        EXPECT_EQ(progress().missionSwithchs, expected.switches);
        // Read back through the save and not from memory. One record after the replay too means
        // that it updates the first and adds none.
        const auto saved = DataSaving::DataManager::Instance->LoadMissionsLevelsData();
        ASSERT_EQ(saved.size(), 1u);
        EXPECT_EQ(saved[0].ID, 0);
        EXPECT_EQ(saved[0].D, 1);
        EXPECT_EQ(DataSaving::DataManager::Instance->LoadMissionSwitchs(), expected.switches);
    }
}

TEST_F(TestDriveTest, ANamedCarReplacesTheLevelsCarAndTheKeptServerTuningReachesIt) {
    // A row with blanks wherever the test sets nothing. Of the filled entries, number 6 is the one
    // checked: "170" arrives as a motor torque of 170.
    std::vector<std::string> values(40, "");
    values[0] = "4";
    values[2] = "Bari";
    values[6] = "170";
    DataSaving::DataManager::Instance->SaveCarVariablesConfigsWithJsonArrayString(
        JsonHelper::ToJson(std::vector<CarVariableConfigsData>{{4, values}}));
    const LevelHandler& run = Start("M 2 B");
    ASSERT_TRUE(run.carCS);
    EXPECT_EQ(run.carCS->carName, "Pickup");
    // The same level again with a car named, which wins over the level's own Pickup. The row saved
    // above is for this car.
    TestDrive::Start(engine(), "M 2 B", {.right = true}, false, "Truck");
    EXPECT_EQ(LevelHandler::Instance->carCS->carName, "Truck");
    EXPECT_EQ(LevelHandler::Instance->carCS->motorTorque, 170.0f);
    // An unknown car name is refused with an exception; the level's own car does not step in for
    // it.
    EXPECT_THROW(TestDrive::Start(engine(), "M 2 B", {}, false, "Tractor"), std::invalid_argument);
}

TEST_F(TestDriveTest, AdventureCoinBoxesPayTheCatalogueAmountsAndStayTakenInLaterRuns) {
    AdventureLevel& adventure = *progress().catalogue.adventures.at(0);
    ASSERT_EQ(adventure.SceneName, "A 1");
    // Amounts other than the level file's, as the server configuration sets them.
    adventure.baseAmountFirstCoinBox = 40;
    // With a base of 40 and a rate of 7, box n pays 40 + 7 × (n − 1): 40, 47, 54, 61 and 68 for
    // the five boxes.
    adventure.rateOfCoinBoxToAdd = 7;
    // Fetches the record anew at each call, so later checks see the current one. It gives null
    // when there is no adventure record, hence the assert before the first use.
    const auto record = [] {
        return std::dynamic_pointer_cast<AdventureLevelData>(
            LevelsDataManagers::Instance->GetLevelData(0, LevelType::adventure));
    };

    LevelHandler* run = &Start("A 1");
    EXPECT_EQ(run->__level.get(), &adventure);
    DriveUntil(400.0f);  // past the boxes at x 150 and 350
    // Noted before Loss, as the distance the lost run has to leave in its record.
    const int driven = run->carCS->RecordedDistanceInLevel();
    // The run ends unfinished on purpose: boxes taken and distance driven must be saved without
    // reaching the finish.
    run->Loss(CauseOfLoss::OutOfFuel);
    EXPECT_THAT(Paid("CoinBox"), testing::ElementsAre(40, 47));
    ASSERT_TRUE(record());
    EXPECT_EQ(record()->RCB, 2);
    EXPECT_EQ(record()->lRD, driven);
    EXPECT_EQ(DataSaving::DataManager::Instance->LoadAdventureDistance(), driven);

    run = &Start("A 1");
    auto* boxes = engine().FindObjectOfType<Collectable::CoinBoxManager>(true);
    ASSERT_NE(boxes, nullptr);
    const auto children = boxes->transform().children();
    ASSERT_EQ(children.size(), 5u);
    EXPECT_FALSE(children[0]->gameObject().activeSelf());
    EXPECT_FALSE(children[1]->gameObject().activeSelf());
    EXPECT_TRUE(children[2]->gameObject().activeSelf());
    DriveUntil();
    ASSERT_TRUE(run->__isDone) << TestDrive::Outcome();
    // The amounts go on from the third box, 40 + 2 × 7 = 54, and do not start again at 40, because
    // the two boxes of the earlier run count.
    EXPECT_THAT(Paid("CoinBox"), testing::ElementsAre(54, 61, 68));
    EXPECT_EQ(record()->RCB, 5);

    Start("A 1");
    for (const engine::Transform* box :
         engine().FindObjectOfType<Collectable::CoinBoxManager>(true)->transform().children())
        EXPECT_FALSE(box->gameObject().activeSelf());
    DriveUntil();
    EXPECT_THAT(Paid("CoinBox"), testing::IsEmpty());
    EXPECT_EQ(record()->RCB, 5);
}

TEST_F(TestDriveTest, ALevelFileOutsideTheCatalogueEarnsAndSavesNothing) {
    nlohmann::json level;
    std::ifstream(kData / "levels" / "m01-taxi.level.json") >> level;
    // The new scene name has no catalogue entry, so this copy of a catalogue level runs as one
    // outside it.
    level["sceneName"] = "Try-out taxi";
    const auto file = std::filesystem::path(testing::TempDir()) / "try-out.level.json";
    // The temporary stream closes at the end of the statement, so the file is complete before
    // Start reads it.
    std::ofstream(file) << level.dump();

    const LevelHandler& run = Start(file.string());
    EXPECT_EQ(run.__level->levelType, LevelType::None);
    DriveUntil();
    // The run has to be won first; otherwise the empty payments and records below would prove
    // nothing.
    ASSERT_TRUE(run.__isDone) << TestDrive::Outcome();
    EXPECT_THAT(Paid("EndGame"), testing::IsEmpty());
    EXPECT_EQ(progress().missionSwithchs, 0);
    EXPECT_TRUE(progress().MissionLevelDatas.empty());
    EXPECT_TRUE(DataSaving::DataManager::Instance->LoadMissionsLevelsData().empty());
}

TEST_F(TestDriveTest, ADriveSelectsItsLevelWithTheKeptServerRowsApplied) {
    DataSaving::DataManager& save = *DataSaving::DataManager::Instance;
    // The constructor has already loaded the catalogue, so these rows can reach it no earlier than
    // Start. This one finds its level by id, the mission's by scene name.
    save.SaveAdventureCoinBoxConfig(R"({"Items":[{"levelID":0,"values":[40,7]}]})");
    save.SaveMissionRewardAndRentConfig(R"({"Items":[{"name":"M 1 T","values":[3,30]}]})");
    const auto* adventure = dynamic_cast<const AdventureLevel*>(Start("A 1").__level.get());
    ASSERT_NE(adventure, nullptr);
    EXPECT_EQ(adventure->baseAmountFirstCoinBox, 40);
    EXPECT_EQ(adventure->rateOfCoinBoxToAdd, 7);
    const auto& mission = dynamic_cast<const LevelHandlerMission&>(Start("M 1 T"));
    EXPECT_EQ(mission.rents, 3);
    EXPECT_EQ(mission.DoneCoins, 30);
}

TEST_F(TestDriveTest, ALevelFileIsReadOnceAndItsLaterDrivesUseWhatWasRead) {
    nlohmann::json level;
    std::ifstream(kData / "levels" / "m02-freight.level.json") >> level;
    level["sceneName"] = "Try-out freight";
    const auto file = std::filesystem::path(testing::TempDir()) / "try-out-freight.level.json";
    std::ofstream(file) << level.dump();

    Start(file.string());
    // With the file gone, the second start can succeed only from what the first one read, and it
    // asks by scene name instead of path.
    std::filesystem::remove(file);
    const LevelHandler& run = Start("Try-out freight");
    EXPECT_EQ(run.carCS->carName, "Pickup");
    EXPECT_EQ(dynamic_cast<const LevelHandlerFreight&>(run).bars.size(), 3u);
}

}  // namespace
}  // namespace driving_test
