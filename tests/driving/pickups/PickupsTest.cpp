// Pickups in a run: what each pays and when, the guards, the flights; placing pickups along a
// road and filling a level file with them.
#include <gmock/gmock.h>

#include <fstream>
#include <sstream>

#include "driving/pickups/ItemPlacement.h"
#include "driving/pickups/ItemSpawner.h"
#include "driving/pickups/PickupObjects.h"
#include "driving/run/LevelHandlerAdventure.h"
#include "engine/physics/Collider2D.h"
#include "tests/driving/DrivingFixture.h"
#include "tests/support/JsonEdits.h"

using engine::data::DataFileError;

namespace driving_test {
namespace {

// Exercises pickups in a running level, then the placement arithmetic and the level files it
// fills. Tests of the physics path put a pickup on the car and step the engine; the others call
// OnTriggerEnter2D with a car collider, which gives exact control over how often and when contact
// happens. Coins gather in the level's road total until EndLevel, while gems and fuel take effect
// on contact. Placement tests need no car: they pass settings and a ground function to
// ItemPlacement and read the resulting PickupsData.
class PickupsTest : public DrivingTest {
protected:
    /// A flat track with the run on (as after the first pedal press).
    Car& Run() {
        Car& car = Drive(FlatTrack());
        Steps(1);
        level().__canRunGameplay = true;
        // This call is what opens the pickups: with __canRunGameplay alone, a touched coin stays
        // uncollected, as the test of contacts outside the run shows.
        level().setIsGamePlayRun(true);
        return car;
    }
    // The result is dereferenced unchecked, so the car must have at least one collider on itself
    // or its children.
    engine::Collider2D& CarCollider(Car& car) {
        return *car.gameObject().GetComponentInChildren<engine::Collider2D>();
    }
    engine::Vector2 CarAt(Car& car) {
        const auto p = car.transform().position();
        return {p.x, p.y};
    }
};

TEST_F(PickupsTest, ACoinIsHeldUntilTheFinishAndPaidAsRoadCoins) {
    Car& car = Run();
    PickupObjects::Coin(engine(), nullptr, CarAt(car), 10);
    // Read before the step that collects the coin, so the later comparison shows that the game's
    // own total has not moved yet.
    const int coins = game->Coins;
    // Declared before the subscription, so the list outlives the callback that holds a reference
    // to it.
    std::vector<std::string> payments;
    auto watch =
        level().OnAddCoin.Subscribe([&](int amount, std::string_view type, std::string_view) {
            payments.push_back(std::to_string(amount) + " " + std::string(type));
        });
    Steps(2);  // the trigger fires from the physics step
    EXPECT_EQ(level().ReceiveCoinsRoadVariable, 10);
    EXPECT_EQ(game->Coins, coins);
    level().EndLevel();
    EXPECT_THAT(payments, testing::ElementsAre("10 Road"));
}

TEST_F(PickupsTest, AGemIsPaidAtOnceAndItsCoinFlightEndsAfterOneSecondOfRealTime) {
    Car& car = Run();
    auto& gem = PickupObjects::Gem(engine(), nullptr, CarAt(car), 4);
    const int gems = level().AllGemsForShowing;
    Steps(2);
    EXPECT_TRUE(gem.IsCollected());
    // The 4 passed to Gem is not an amount: the counts rise by one.
    EXPECT_EQ(level().AllGemsForShowing, gems + 1);
    EXPECT_EQ(level().ReceiveGems, 1);
    // Slowed time does not slow the flight.
    engine::Time::SetTimeScale(0.0f);
    // At 1/61 second a tick, 55 ticks make about 0.90 seconds and the ten after them bring it to
    // about 1.07, so the two checks lie on either side of one second. With the time scale at 0,
    // only unscaled time can end the flight.
    for (int i = 0; i < 55 && gem.gameObject().activeSelf(); ++i) engine().Tick(1.0 / 61);
    EXPECT_TRUE(gem.gameObject().activeSelf());
    for (int i = 0; i < 10; ++i) engine().Tick(1.0 / 61);
    EXPECT_FALSE(gem.gameObject().activeSelf());
}

TEST_F(PickupsTest, TwoCarCollidersEnteringOneCoinInAStepPayOnce) {
    Car& car = Run();
    auto& coin = PickupObjects::Coin(engine(), nullptr, {50, 50}, 5);
    const auto colliders = car.gameObject().GetComponentsInChildren<engine::Collider2D>();
    ASSERT_GE(colliders.size(), 2u);
    // The two direct calls stand for two contacts in one step, with no frame between them in which
    // the coin could be put away. The first call must therefore mark it as taken at once.
    coin.OnTriggerEnter2D(*colliders[0]);
    coin.OnTriggerEnter2D(*colliders[1]);
    EXPECT_EQ(level().ReceiveCoinsRoadVariable, 5);
}

TEST_F(PickupsTest, AGallonFillsTheTank) {
    Car& car = Run();
    car.bakSpace_Value = car.bakSpace - 1.0f;  // nearly full still fills
    auto& gallon = PickupObjects::FuelGallon(engine(), nullptr, {50, 50});
    gallon.OnTriggerEnter2D(CarCollider(car));
    EXPECT_FLOAT_EQ(car.bakSpace_Value, car.bakSpace);
    // The tank is lowered again because a second fill of a full tank could not be noticed.
    car.bakSpace_Value = 3.0f;
    gallon.OnTriggerEnter2D(CarCollider(car));  // taken: no second fill
    EXPECT_FLOAT_EQ(car.bakSpace_Value, 3.0f);
}

/// An adventure controller that records the boxes it pays.
class RecordingAdventure : public LevelHandlerAdventure {
public:
    // Recording replaces the payment, so the test sees each call and its amount.
    void ReciveCoinBox(int amount) override { paid.push_back(amount); }
    std::vector<int> paid;
};

TEST_F(PickupsTest, NothingIsTakenBeforeTheRunOrAfterItEnded) {
    for (const bool finish : {true, false}) {
        SCOPED_TRACE(finish ? "finish" : "loss");
        // Each pass loads a new level, because the previous pass ended its run.
        Drive(FlatTrack());
        Steps(1);
        level().__canRunGameplay = true;
        auto& coin = PickupObjects::Coin(engine(), nullptr, {50, 50}, 5);
        coin.OnTriggerEnter2D(CarCollider(*level().carCS));  // before the first pedal press
        EXPECT_FALSE(coin.IsCollected());
        level().setIsGamePlayRun(true);
        if (finish)
            level().EndLevel();
        else
            level().Loss(CauseOfLoss::OutOfFuel);
        // These three are created after the run has ended, while the coin dates from before it
        // started, so both new and waiting pickups are shown to be refused.
        auto& gem = PickupObjects::Gem(engine(), nullptr, {50, 50}, 0);
        auto& gallon = PickupObjects::FuelGallon(engine(), nullptr, {50, 50});
        auto& box = PickupObjects::Box(engine(), nullptr, {50, 50}, 100);
        const int gems = level().ReceiveGems;
        // The list type is spelled out because the four pointers have different types and no
        // common one could be deduced.
        for (CollectableGamePlay* pickup :
             std::initializer_list<CollectableGamePlay*>{&coin, &gem, &gallon, &box}) {
            pickup->OnTriggerEnter2D(CarCollider(*level().carCS));
            EXPECT_FALSE(pickup->IsCollected());
        }
        EXPECT_EQ(level().ReceiveCoinsRoadVariable, 0);
        EXPECT_EQ(level().ReceiveGems, gems);
    }
}

TEST_F(PickupsTest, ATakenCoinBoxIsPaidByTheAdventureControllerAndBurstsIntoCoins) {
    Car& car = Run();
    auto& adventure = engine().CreateObject("Adventure").AddComponent<RecordingAdventure>();
    // Run() started the fixture's own level. The adventure controller replaces it as
    // LevelHandler::Instance, so it needs its own run flag or the box would be refused.
    adventure.IsGamePlayRun = true;
    LevelHandler::Instance = &adventure;
    engine().CreateObject("ItemSpawner").AddComponent<ItemSpawner>();
    auto& box = PickupObjects::Box(engine(), nullptr, {50, 50}, 150);
    box.OnTriggerEnter2D(CarCollider(car));
    box.OnTriggerEnter2D(CarCollider(car));
    EXPECT_THAT(adventure.paid, testing::ElementsAre(150));
    for (int i = 0; i < 8; ++i) engine().Tick(1.0 / 61);
    EXPECT_EQ(engine().FindObjectsByName("coin", true).size(),
              static_cast<std::size_t>(ItemSpawner::kBurstCoins));
    EXPECT_FALSE(box.gameObject().activeSelf());
    EXPECT_EQ(adventure.ReceiveCoinsRoadVariable, 0);  // the burst coins pay nothing
}

TEST(CounterFlightTest, ControlPointsFollowTheShapeOfTheWay) {
    // Along a horizontal line: the first rule; straight below the counter: the second.
    const CounterFlight across({0, 0, 10}, {10, 0, 10}, {1, 1, 1}, 1.0f, 0.0f);
    EXPECT_FLOAT_EQ(across.c0().x, 0.0f);
    EXPECT_FLOAT_EQ(across.c1().x, 10.0f);
    const CounterFlight up({0, 0, 10}, {0, 10, 10}, {1, 1, 1}, 1.0f, 0.0f);
    EXPECT_FLOAT_EQ(up.c0().y, 2.0f);
    EXPECT_FLOAT_EQ(up.c1().y, 6.0f);
}

// --- Placement -------------------------------------------------------------------------------

ItemPlacement::Ground FlatAt(float height) {
    // The height is captured by value, so the function stays valid after this call returns. An
    // empty optional would mean that there is no ground at that x.
    return [height](float) { return std::optional<float>(height); };
}

TEST(ItemPlacementTest, CoinBoxesGrowByTheRateAndStopAtTheEndMarker) {
    PlacementSettings s;
    s.handlePos = {10, 0};
    s.coinBoxDistance = 50;
    s.CoinBoxNumbers = 5;
    s._basicCoinBoxAmount = 100;
    s._rateOfAddCoinBoxAmount = 50;
    PickupsData pickups;
    // Box i stands at 10 + 50 * i and holds 100 + 50 * i. The fifth would stand at 210, beyond the
    // end marker at 180, so only four of the five requested are made.
    ItemPlacement(s, 180, FlatAt(2)).CreateCoinBox(pickups);
    std::vector<std::pair<float, int>> boxes;
    for (const auto& b : pickups.coinBoxes) boxes.push_back({b.at.x, b.amount});
    EXPECT_THAT(boxes, testing::ElementsAre(std::pair{10.f, 100}, std::pair{60.f, 150},
                                            std::pair{110.f, 200}, std::pair{160.f, 250}));
    EXPECT_FLOAT_EQ(pickups.coinBoxes[0].at.y, 2 + s.coiBoxHeight);
}

TEST(ItemPlacementTest, GemIdsContinueAndCoinsWithoutAPictureAreSkipped) {
    PlacementSettings s;
    s.handlePos = {0, 7};
    s.gemNumbers = 3;
    s.coins = {5, 3, 10};
    PickupsData pickups;
    // The ground function finds nothing anywhere, which forces the fallback to the handle's height
    // of 7.
    const ItemPlacement placement(s, 500, [](float) { return std::optional<float>(); });
    placement.CreateGem(pickups);
    // The second call continues after the highest id already present: three gems give 0 to 2, and
    // three more give 3 to 5.
    placement.CreateGem(pickups);
    std::vector<int> ids;
    for (const auto& g : pickups.gems) ids.push_back(g.id);
    EXPECT_THAT(ids, testing::ElementsAre(0, 1, 2, 3, 4, 5));
    placement.CreateCoins(pickups);
    // The 3 is dropped as it has no picture, leaving 5 and 10, which is also why the road total is
    // 15. The 10 still stands at two distances from the handle, not one.
    ASSERT_EQ(pickups.coins.size(), 2u);
    EXPECT_FLOAT_EQ(pickups.coins[1].at.x, 2 * s.coinDistance);  // keeps its place in the row
    EXPECT_FLOAT_EQ(pickups.coins[0].at.y, 7 + s.coinHeight);    // no ground: the handle's height
    EXPECT_EQ(ItemPlacement::GetAllRoadCoins(pickups), 15);
}

TEST(ItemPlacementTest, GallonsSitOnTheTrackAndBoxesAreSortedByX) {
    TrackData track;
    // The track rises 0.5 per unit, so a height of 20 under the second gallon corresponds to x =
    // 40, one gallon distance along.
    track.chain = {{0, 0}, {100, 50}};
    PlacementSettings s;
    s.fuelGallonNumbers = 2;
    s.fuelGallonDistance = 40;
    PickupsData pickups;
    ItemPlacement(s, 100, ItemPlacement::TrackGround({track})).CreatFuelGallon(pickups);
    ASSERT_EQ(pickups.fuel.size(), 2u);
    EXPECT_FLOAT_EQ(pickups.fuel[1].y, 20 + s.fuelGallonHeight);
    // Two boxes share x = 30 so that the sort must be stable: amounts 1 and 3 keep their order
    // behind the box at 10.
    std::vector<PickupsData::CoinBox> boxes{{{30, 0}, 1}, {{10, 0}, 2}, {{30, 0}, 3}};
    ItemPlacement::SortCoinBoxes(boxes);
    EXPECT_THAT(std::vector<int>({boxes[0].amount, boxes[1].amount, boxes[2].amount}),
                testing::ElementsAre(2, 1, 3));
}

TEST_F(PickupsTest, AFilledLevelFileKeepsItsOtherTextAndLoads) {
    const auto file = dataDir_.path() / "filled.level.json";
    // Fill rewrites the file it is given, so it works on a copy of the shipped level.
    std::filesystem::copy_file(kData / "levels" / "test-track.level.json", file);
    std::stringstream before;
    before << std::ifstream(file).rdbuf();
    LevelFill::Fill(file);
    std::stringstream after;
    after << std::ifstream(file).rdbuf();
    // Everything before the pickups key is compared character by character, so even a change of
    // spacing there would fail.
    const std::string head = before.str().substr(0, before.str().find("\"pickups\""));
    EXPECT_EQ(after.str().substr(0, head.size()), head);
    LevelFile level = LoadLevelFile(file);
    const PickupsData& pickups =
        level.SectionOf<PickupsSection::Def>(PickupsSection::kKey)->pickups;
    // The shipped track was filled once; filling again adds the same again, gems continuing.
    EXPECT_EQ(pickups.gems.back().id, 5);
    level.sceneName = "Filled";
    // The pickups reference points into level, so it must not be used after this move.
    LevelScenes::Register(engine(), std::move(level));
    engine().LoadScene("Filled");
    EXPECT_EQ(engine().FindObjectsByName("FuelGallon", true).size(), 4u);
}

TEST_F(PickupsTest, ADamagedSectionNamesTheFileAndField) {
    auto json = test_support::ReadJson(kData / "levels" / "test-track.level.json");
    // Index 1 is the second gem, and the error's path has to carry that same zero-based index.
    json["pickups"]["gems"][1]["id"] = 0;
    const auto file = dataDir_.path() / "bad.level.json";
    std::ofstream(file) << json.dump();
    try {
        LoadLevelFile(file);
        FAIL() << "accepted";
    } catch (const DataFileError& e) {
        EXPECT_THAT(e.what(), testing::HasSubstr("bad.level.json"));
        EXPECT_THAT(e.what(), testing::HasSubstr("/pickups/gems/1/id"));
    }
}

}  // namespace
}  // namespace driving_test
