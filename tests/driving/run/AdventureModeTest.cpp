// Adventure runs: the best distance and the total distance it adds to, and the coin boxes, worth
// more box by box and hidden in later runs once taken in road order.
#include <gmock/gmock.h>

#include "driving/hud/MiniMapAdventure.h"
#include "driving/pickups/CoinBox.h"
#include "driving/run/LevelHandlerAdventure.h"
#include "tests/driving/ModeLevelFixture.h"

namespace driving_test {
namespace {

class RecordingMiniMap : public MiniMapAdventure {
public:
    void setNextCoinBoxDistance(int x) override { next = x; }
    void DoneCoinBoxs() override { done = true; }
    int next = -1;
    bool done = false;
};

class AdventureModeTest : public ModeLevelTest {
protected:
    /// Starts a run of adventure 0 with three coin boxes at x 100, 200 and 300.
    LevelHandlerAdventure& Run() {
        auto level = std::make_shared<AdventureLevel>();
        level->levelType = LevelType::adventure;
        level->baseAmountFirstCoinBox = 100;
        level->rateOfCoinBoxToAdd = 50;
        // High over the road, out of the car's reach: the cases take them by hand.
        const nlohmann::json pickups = {
            {"coinBoxes", {{{"x", 100.0}, {"y", 30.0}}, {{"x", 200.0}, {"y", 30.0}},
                           {{"x", 300.0}, {"y", 30.0}}}}};
        const auto replaceMiniMap = [this](engine::Engine& e) {
            // In place of the HUD's own mini-map, which would take the instance when it wakes.
            if (auto* built = e.FindObjectOfType<MiniMapAdventure>(true))
                e.DestroyImmediate(built->gameObject());
            miniMap = &e.CreateObject("Mini map").AddComponent<RecordingMiniMap>();
            MiniMapAdventure::Instance = miniMap;
        };
        Load({{"kind", "adventure"}, {"car", "Jeep"}}, level, "Jeep", replaceMiniMap, pickups);
        auto* parent = engine().FindObjectOfType<Collectable::CoinBoxManager>(true);
        for (const engine::Transform* box : parent->transform().children())
            boxes.push_back(box->gameObject().GetComponent<CoinBox>());
        return dynamic_cast<LevelHandlerAdventure&>(*LevelHandler::Instance);
    }
    /// Drives with the right pedal until the car's best distance of the run is `distance`.
    void DriveTo(int distance) {
        if (!LevelHandler::Instance->IsGamePlayRun) {
            Seconds(2.1f);  // the pedals open after 2 s
            pedals().OnRightPedalBtnDown();
        }
        const Car& car = *LevelHandler::Instance->carCS;
        for (int step = 0; step < 3000 && car.RecordedDistanceInLevel() < distance; ++step)
            Steps(1);
        ASSERT_EQ(car.RecordedDistanceInLevel(), distance)
            << "at x " << car.transform().position().x;
    }
    std::shared_ptr<AdventureLevelData> Record() const {
        return std::dynamic_pointer_cast<AdventureLevelData>(
            LevelsDataManagers::Instance->GetLevelData(0, LevelType::adventure));
    }

    std::vector<CoinBox*> boxes;
    RecordingMiniMap* miniMap = nullptr;
};

TEST_F(AdventureModeTest, EveryImprovementOfTheBestDistanceAddsToTheTotal) {
    struct RunCase {
        int distance;
        bool first, improved;
        int best, total;
    };
    for (const RunCase& c :
         {RunCase{340, true, false, 340, 340}, RunCase{500, false, true, 500, 500},
          RunCase{450, false, false, 500, 500}}) {
        SCOPED_TRACE(c.distance);
        boxes.clear();
        LevelHandlerAdventure& run = Run();
        DriveTo(c.distance);
        run.Loss(CauseOfLoss::OutOfFuel);
        EXPECT_EQ(run.isFirstRecord, c.first);
        EXPECT_EQ(run.isNewRecord, c.improved);
        EXPECT_EQ(Record()->lRD, c.best);
        EXPECT_EQ(Record()->lRC, run.carCS->carID);
        EXPECT_EQ(LevelsDataManagers::Instance->AdventureDistance, c.total);
    }
}

TEST_F(AdventureModeTest, APauseKeepsTheDistanceSoFar) {
    LevelHandlerAdventure& run = Run();
    DriveTo(200);
    run.PauseGamePlay();
    EXPECT_EQ(LevelsDataManagers::Instance->AdventureDistance, 200);
    run.ResumeGamePlay();
    DriveTo(380);
    run.EndLevel();
    EXPECT_EQ(LevelsDataManagers::Instance->AdventureDistance, 380);
}

TEST_F(AdventureModeTest, CoinBoxesPayAtOnceAndTheTakenOnesStayHiddenInRoadOrder) {
    LevelHandlerAdventure& run = Run();
    EXPECT_EQ(miniMap->next, 100);
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_EQ(boxes[2]->amount, 200);
    run.ReciveCoinBox(boxes[1]->amount);  // box 0 passed by, box 1 taken
    EXPECT_EQ(miniMap->next, 200);
    run.ReciveCoinBox(boxes[2]->amount);
    EXPECT_EQ(miniMap->next, 300);
    EXPECT_FALSE(miniMap->done);
    run.Loss(CauseOfLoss::DeadDriver);
    EXPECT_THAT(payments, testing::ElementsAreArray(
                              std::vector<Payment>{{"CoinBox", 150}, {"CoinBox", 200}}));
    EXPECT_EQ(run.allCoinBoxsAmountRecived(), 350);

    boxes.clear();
    Run();
    EXPECT_FALSE(boxes[0]->gameObject().activeSelf());
    EXPECT_FALSE(boxes[1]->gameObject().activeSelf());
    EXPECT_TRUE(boxes[2]->gameObject().activeSelf()) << "two boxes taken hide the first two";
    EXPECT_EQ(boxes[2]->amount, 200);
    EXPECT_EQ(miniMap->next, 300);
}

}  // namespace
}  // namespace driving_test
