// The world's edges: a car that leaves the road past an end or through the floor loses the run
// once, with its driver, and earns nothing from then on. Holding reverse at the start of any
// level used to drive off the left end into empty sky, where flips and air time paid for ever.
#include <gmock/gmock.h>

#include <fstream>

#include "driving/car/Character.h"
#include "driving/car/CharacterTemplates.h"
#include "driving/level/LevelCatalogue.h"
#include "driving/level/LevelSections.h"
#include "driving/tools/TestDrive.h"
#include "engine/data/DataFileReader.h"
#include "engine/platform/Services.h"
#include "tests/driving/DrivingFixture.h"
#include "tests/support/TempDir.h"

namespace driving_test {
namespace {

using engine::platform::RecordingGameAnalytics;
using engine::platform::Services;

/// Physics steps of 0.02 s a reversing run is watched for: the 25 s a player reported.
constexpr int kWatchedSteps = 1250;
/// Coins a run may earn before it ends: a jump or a flip, not a stream of them.
constexpr int kSmallCoins = 50;
/// How far from the start a car may stand when it has not left the road, units.
constexpr float kNearStart = 10.0f;

class RoadBoundsTest : public DrivingTest {
protected:
    RoadBoundsTest() {
        auto service = std::make_unique<RecordingGameAnalytics>();
        analytics_ = service.get();
        analytics_->Initialize();
        Services::SetGameAnalytics(std::move(service));
        CharacterTemplates::RegisterFolder(engine(), kData / "characters");
        LevelScenes::RegisterFolder(engine(), kData / "levels");
        LevelsDataManagers::Instance->catalogue =
            LevelCatalogue::Load(kData / "levels" / "catalogue.json");
    }
    ~RoadBoundsTest() override { Services::ResetToDefaults(); }

    /// Starts the level file holding `pedals`, and notes where the car is at each air-time or
    /// flip payment.
    const LevelHandler& Start(const std::filesystem::path& file, TestDrive::Pedals pedals) {
        bounds = BoundsOf(LoadLevelFile(file));
        TestDrive::Start(engine(), file.string(), pedals);
        LevelHandler& run = *LevelHandler::Instance;
        paidAt.clear();
        airTime_ = run.OnAddAirTime.Subscribe([this](float) { paidAt.push_back(CarPosition()); });
        flips_ = run.OnAddFlip.Subscribe([this] { paidAt.push_back(CarPosition()); });
        return run;
    }

    /// Steps until the stop panel freezes the game or `kWatchedSteps` have run.
    void Watch() { Steps(kWatchedSteps); }

    engine::Vector2 CarPosition() const {
        return LevelHandler::Instance->carCS->GetRigidbody().position();
    }

    /// The causes of the run's analytics failures: "Dead" for a dead driver.
    std::vector<std::string> Failures() const {
        std::vector<std::string> causes;
        for (const auto& record : analytics_->records())
            if (record.value("event", "") == "progression" && record.value("status", "") == "Fail")
                causes.push_back(record.value("progression02", ""));
        return causes;
    }

    /// Payments made while the car was outside the bounds.
    std::vector<engine::Vector2> PaidOutside() const {
        std::vector<engine::Vector2> outside;
        for (const engine::Vector2& at : paidAt)
            if (!bounds.Contains(at)) outside.push_back(at);
        return outside;
    }

    RoadBounds bounds;
    std::vector<engine::Vector2> paidAt;

private:
    RecordingGameAnalytics* analytics_ = nullptr;
    engine::Subscription airTime_;
    engine::Subscription flips_;
};

class ReverseAtStartTest : public RoadBoundsTest,
                           public testing::WithParamInterface<std::filesystem::path> {};

TEST_P(ReverseAtStartTest, EndsTheRunOrStaysNearTheStartAndEarnsLittle) {
    const int wallet = game->Coins;
    const LevelHandler& run = Start(GetParam(), {.left = true});
    const float startX = run.startPointX;
    Watch();

    const engine::Vector2 car = CarPosition();
    if (run.IsGamePlayEnded) {
        EXPECT_TRUE(run.Driver->isDead);
        EXPECT_THAT(Failures(), testing::ElementsAre("Dead"));
    } else {
        EXPECT_NEAR(car.x, startX, kNearStart) << "the car neither stayed nor was lost";
    }
    EXPECT_LE(run.ReceiveCoinsRoad, kSmallCoins) << TestDrive::Outcome();
    EXPECT_LE(game->Coins - wallet, kSmallCoins);
    EXPECT_THAT(PaidOutside(), testing::IsEmpty()) << "air time or flips paid off the road";
}

std::vector<std::filesystem::path> AuthoredLevels() {
    return engine::data::DataFileReader::FilesIn(kData / "levels", ".level.json");
}

INSTANTIATE_TEST_SUITE_P(Levels, ReverseAtStartTest, testing::ValuesIn(AuthoredLevels()),
                         [](const testing::TestParamInfo<std::filesystem::path>& info) {
                             std::string name = info.param.filename().string();
                             name = name.substr(0, name.find('.'));
                             std::erase(name, '-');
                             return name;
                         });

/// A road with a pit behind the start and no kill zone in it: only the floor catches the car.
constexpr const char* kPitBehindTheStart = R"({
  "sceneName": "Pit behind the start", "mode": { "kind": "testDrive" },
  "start": [0, 0], "end": [80, 0], "sky": "9CCBEB",
  "controller": { "_coinForAirTimeUnit": [5, 10, 20, 40], "_coinForFlip": 25 },
  "tracks": [
    { "chain": [[-60, 0], [-22, 0]], "fill": "6E8B3D", "edge": "4E6A2A" },
    { "chain": [[-10, 0], [100, 0]], "fill": "6E8B3D", "edge": "4E6A2A" } ]
})";

TEST_F(RoadBoundsTest, ACarFallingBelowTheFloorLosesTheRunOnceAndEarnsNothingBelowIt) {
    test_support::TempDir dir;
    const auto file = dir.path() / "pit.level.json";
    std::ofstream(file) << kPitBehindTheStart;
    const LevelHandler& run = Start(file, {.left = true});
    EXPECT_EQ(bounds.floor, -RoadBounds::kFloorDepth);
    Watch();

    ASSERT_TRUE(run.IsGamePlayEnded) << TestDrive::Outcome();
    EXPECT_EQ(dynamic_cast<const LevelHandlerTestDrive&>(run).lossCause, CauseOfLoss::DeadDriver);
    EXPECT_LT(CarPosition().y, bounds.floor);
    EXPECT_GT(CarPosition().x, bounds.left) << "lost through the floor, not past the left end";
    EXPECT_THAT(Failures(), testing::ElementsAre("Dead"));
    EXPECT_THAT(PaidOutside(), testing::IsEmpty());
}

}  // namespace
}  // namespace driving_test
