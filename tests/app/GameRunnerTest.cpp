// The play modules: a run without drawing (game --no-draw) has no renderer and still drives a
// level.
#include <gmock/gmock.h>

#include "app/GameRunner.h"
#include "app/GameSetup.h"
#include "driving/car/Car.h"
#include "driving/run/LevelHandler.h"
#include "driving/tools/TestDrive.h"
#include "engine/render/RenderModule.h"
#include "tests/support/HeadlessEngine.h"

namespace {

class GameRunnerTest : public test_support::HeadlessEngineTest {};

TEST_F(GameRunnerTest, WithoutATargetNothingDrawsAndALevelIsDriven) {
    game::RegisterGame(engine());
    game::AddPlayModules(engine(), nullptr, true);
    engine().Start();
    EXPECT_EQ(engine().GetModule<engine::render::RenderModule>(), nullptr);
    TestDrive::Start(engine(), "Test track", {.right = true});
    engine().Advance(8.0);
    ASSERT_TRUE(LevelHandler::Instance && LevelHandler::Instance->carCS);
    EXPECT_GT(LevelHandler::Instance->carCS->RecordedDistanceInLevel(), 20);
    EXPECT_TRUE(log_.Of(engine::LogType::Exception).empty());
}

}  // namespace
