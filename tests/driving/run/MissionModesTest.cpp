// Mission runs: what a finish or a loss pays, the switch and the done mark, a passenger's death,
// missing passenger templates, the cargo layout chosen by the car's capacity, and a pause after
// the wipe that saves nothing.
#include <gmock/gmock.h>

#include "driving/pickups/CollectableSwitchCollectableGamePlay.h"
#include "driving/run/LevelHandlerFreight.h"
#include "driving/run/LevelHandlerTaxi.h"
#include "tests/driving/ModeLevelFixture.h"
#include "tests/support/LogCapture.h"

namespace driving_test {
namespace {

using testing::ElementsAreArray;

// Rent 50 and reward 200 are the base of the expected payments below. Each call makes a new level
// object, so a mission done earlier is known only from the records in LevelsDataManagers.
std::shared_ptr<TaxiLevel> FirstMission(bool adWatched) {
    auto level = std::make_shared<TaxiLevel>();
    level->levelType = LevelType::mission;
    level->rent = 50;
    level->reward = 200;
    level->isRewaredZarbdar2 = adWatched;
    return level;
}

nlohmann::json Taxi() {
    return {{"kind", "taxi"},
            {"car", "Taxi"},
            {"passengers", nlohmann::json::array()}};
}

struct PaymentCase {
    const char* name;
    bool doneBefore;
    bool adWatched;
    bool finish;  ///< else a loss
    std::vector<std::pair<std::string, int>> payments;
    int switches;
};

class MissionPaymentTest : public ModeLevelTest, public testing::WithParamInterface<PaymentCase> {};

TEST_P(MissionPaymentTest, PaysTheRoadCoinsRentRewardAndSwitchInOrder) {
    const PaymentCase& c = GetParam();
    // The done mark goes in before Load, so the mission starts out as one completed in an earlier
    // run.
    if (c.doneBefore) LevelsDataManagers::Instance->InitNewLevelData(0, LevelType::mission)->D = 1;
    Load(Taxi(), FirstMission(c.adWatched), "Taxi");
    auto& mission = dynamic_cast<LevelHandlerTaxi&>(*LevelHandler::Instance);
    mission.AddRoadCoins(120);
    if (c.finish)
        mission.EndLevel();
    else
        mission.Loss(CauseOfLoss::OutOfFuel);
    EXPECT_THAT(payments, ElementsAreArray(c.payments));
    EXPECT_EQ(LevelsDataManagers::Instance->missionSwithchs, c.switches);
    const auto record = std::dynamic_pointer_cast<MissionLevelData>(
        LevelsDataManagers::Instance->GetLevelData(0, LevelType::mission));
    ASSERT_TRUE(record);
    // A loss must not set the mark; a finish sets it, and a replay finds it already set.
    EXPECT_EQ(record->D, c.finish || c.doneBefore ? 1 : 0);
    EXPECT_EQ(record->MT, 1);
    EXPECT_EQ(mission.RewardCoin(), c.finish && !c.doneBefore ? 200 : 0);
}

// A first finish pays 50 rent + 200 reward = 250 and gives one switch; a replay pays just the 50.
// After the ad a finish has an extra payment of 170, equal to the 120 road coins plus the rent
// without the reward, before the usual 250. A loss pays no rent: with the ad its 120 road coins
// come twice, under RoadX2 and then Road.
INSTANTIATE_TEST_SUITE_P(
    Runs, MissionPaymentTest,
    testing::Values(
        PaymentCase{"FirstCompletion", false, false, true, {{"Road", 120}, {"EndGame", 250}}, 1},
        PaymentCase{"Replay", true, false, true, {{"Road", 120}, {"EndGame", 50}}, 0},
        PaymentCase{"FirstCompletionAfterTheAd",
                    false,
                    true,
                    true,
                    {{"Road", 120}, {"EndGameX2", 170}, {"EndGame", 250}},
                    1},
        PaymentCase{"LossAfterTheAd", false, true, false, {{"RoadX2", 120}, {"Road", 120}}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// Here the done mark comes from a real finish and not from the test writing it, so setting the
// mark and finding it on the next load are both covered.
TEST_F(ModeLevelTest, AReplayAfterAFirstCompletionPaysOnlyTheRent) {
    Load(Taxi(), FirstMission(false), "Taxi");
    LevelHandler::Instance->AddRoadCoins(120);
    LevelHandler::Instance->EndLevel();
    Load(Taxi(), FirstMission(false), "Taxi");
    auto& replay = dynamic_cast<LevelHandlerTaxi&>(*LevelHandler::Instance);
    // A mission already done keeps its switch pickup inactive, so it can't be collected again.
    EXPECT_FALSE(replay._switchToGetObjectInEndPoint->gameObject().activeSelf());
    replay.AddRoadCoins(120);
    replay.EndLevel();
    EXPECT_THAT(payments, ElementsAreArray(std::vector<Payment>{{"Road", 120}, {"EndGame", 50}}));
    EXPECT_EQ(LevelsDataManagers::Instance->missionSwithchs, 1);
}

TEST_F(ModeLevelTest, AnEventRunOnAMissionScenePaysAndMarksNothing) {
    // The event flag is set before Load and outweighs the level's mission type: the 120 held coins
    // and the watched ad pay nothing, and no mission record is created.
    game->isEventLevel = true;
    Load(Taxi(), FirstMission(true), "Taxi");
    LevelHandler::Instance->AddRoadCoins(120);
    LevelHandler::Instance->EndLevel();
    EXPECT_TRUE(payments.empty());
    EXPECT_EQ(LevelsDataManagers::Instance->missionSwithchs, 0);
    EXPECT_FALSE(LevelsDataManagers::Instance->GetLevelData(0, LevelType::mission));
}

TEST_F(ModeLevelTest, APassengersDeathLosesTheRunOnceWithItsCause) {
    LossRecordingScreen* screen = nullptr;
    // The recording screen is set up in the callback given to Load, so it is in place before the
    // passenger dies.
    Load(Taxi(), FirstMission(false), "Taxi", [&](engine::Engine& e) {
        screen = &e.CreateObject("UI").AddComponent<LossRecordingScreen>();
        UIManagerLevel::Instance = screen;
    });
    auto& mission = dynamic_cast<LevelHandlerTaxi&>(*LevelHandler::Instance);
    mission.AddRoadCoins(30);
    mission.DeadPassenger();
    mission.Loss(CauseOfLoss::DeadDriver);  // too late: the first cause stands
    mission.EndLevel();
    EXPECT_THAT(screen->causes, ElementsAreArray({CauseOfLoss::DeadPasanger}));
    EXPECT_FALSE(mission.__isDone);
    // A loss pays the 30 held coins and neither rent nor reward, and the late finish adds no
    // payment.
    EXPECT_THAT(payments, ElementsAreArray(std::vector<Payment>{{"Road", 30}}));
}

TEST_F(ModeLevelTest, AMissingPassengerTemplateIsLoggedAndTheRunGoesWithout) {
    test_support::LogCapture log;
    auto mode = Taxi();
    mode["passengers"] = {"Passenger nobody made"};
    Load(mode, FirstMission(false), "Taxi");
    EXPECT_TRUE(log.Contains(engine::LogType::Error,
                             "modes.level.json: mode.passengers: no character template "
                             "'Passenger nobody made'"));
    // The unknown name leaves no slot behind: the list is empty rather than holding a null.
    EXPECT_TRUE(dynamic_cast<LevelHandlerTaxi&>(*LevelHandler::Instance).passengers.empty());
}

TEST_F(ModeLevelTest, TheCargoTakesTheLayoutOfTheCarsCapacity) {
    const nlohmann::json bar = {{"size", {0.8, 0.4}}, {"mass", 1.0}, {"colour", "A0522D"}};
    // The layouts differ so that positions tell them apart: barsState_1 puts both bars at x -1.0,
    // one above the other, while barsState_3 puts them side by side at -1.5 and -0.6. Capacity 3
    // picks the latter, although there are only two bars.
    const nlohmann::json mode = {
        {"kind", "freight"},
        {"car", "Pickup"},
        {"bars", {bar, bar}},
        {"barsState_1", {{{"at", {-1.0, 2.0}}}, {{"at", {-1.0, 2.5}}}}},
        {"barsState_3", {{{"at", {-1.5, 2.1}}, {"rotation", 10}}, {{"at", {-0.6, 2.1}}}}}};
    auto level = std::make_shared<FreightLevel>();
    level->levelType = LevelType::mission;
    Load(mode, level, "Pickup");
    auto& freight = dynamic_cast<LevelHandlerFreight&>(*LevelHandler::Instance);
    ASSERT_EQ(freight.carCS->maxSpaceForBar(), 3);
    ASSERT_EQ(freight.bars.size(), 2u);
    EXPECT_NEAR(freight.bars[0]->transform().position().x, -1.5f, 0.05f);
    EXPECT_NEAR(freight.bars[1]->transform().position().x, -0.6f, 0.05f);
    EXPECT_EQ(std::dynamic_pointer_cast<MissionLevelData>(
                  LevelsDataManagers::Instance->GetLevelData(0, LevelType::mission))
                  ->MT,
              2);
    freight.FailLoad(12.0f);
    EXPECT_TRUE(freight.IsGamePlayEnded);
    EXPECT_FALSE(freight.__isDone);
}

// A damaged saved value wipes the device data and quits; the pause that follows inside the level
// must not bring this run's wallet or level records back.
TEST_F(ModeLevelTest, APauseInALevelAfterTheWipeAndItsQuitSavesNothing) {
    using DataSaving::DataManager;
    Load(Taxi(), FirstMission(false), "Taxi");
    // The run holds unpaid coins, so the pause below would have something to pay and save if the
    // wipe did not block it.
    LevelHandler::Instance->AddRoadCoins(120);
    test_support::LogCapture log;
    DataManager::SaveStringData(DataManager::HELPSS_2_DATA, R"({"Items":[1,2,3]})", false);
    DataManager::Instance->ReadHelp2();  // fails to decrypt
    // Without the quit request the rest would test an ordinary pause, so the test stops here if it
    // is missing.
    ASSERT_TRUE(engine().quitRequested());
    engine().SetApplicationPaused(true);
    Restart();
    for (std::string_view key :
         {DataManager::HELPSS_1_DATA, DataManager::HELPSS_2_DATA, DataManager::HELPSS_3_DATA,
          DataManager::FLIPS_DATA, DataManager::MISSION_LEVEL_DATAS, DataManager::SWITCHS,
          DataManager::M_Coins_Gems_KEY, DataManager::M_Switchs_KEY}) {
        EXPECT_FALSE(DataManager::HasData(key)) << key;
    }
    const auto warnings = log.Of(engine::LogType::Warning);
    // One warning is expected in all, however many saves are refused after the wipe.
    EXPECT_EQ(std::count_if(warnings.begin(), warnings.end(),
                            [](const std::string& line) {
                                return line.find("nothing more is saved") != std::string::npos;
                            }),
              1);
}


}  // namespace
}  // namespace driving_test
