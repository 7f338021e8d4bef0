// The game's levels: every file loads and passes the level checks, and its starting car,
// holding only the right pedal, crosses the finish line at the end marker.
#include <gmock/gmock.h>

#include "driving/LevelFile.h"
#include "driving/TestDrive.h"
#include "tests/driving/DrivingFixture.h"

namespace driving_test {
namespace {

/// Physics steps of 0.02 s a drive may take: three minutes.
constexpr int kMaxSteps = 9000;

class AuthoredLevelsTest : public DrivingTest, public testing::WithParamInterface<const char*> {};

TEST_P(AuthoredLevelsTest, TheStartingCarHoldingTheRightPedalFinishes) {
    const auto file = kData / "levels" / GetParam();
    const LevelFile level = LoadLevelFile(file);
    EXPECT_LT(level.start.x, level.end.x);
    TestDrive::Start(engine(), file.string(), {.right = true});
    const LevelHandler& run = *LevelHandler::Instance;
    for (int step = 0; step < kMaxSteps && !run.IsGamePlayEnded; ++step) Steps(1);
    EXPECT_TRUE(run.__isDone) << TestDrive::Outcome();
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

}  // namespace
}  // namespace driving_test
