// The game's boot: the in-game log is connected before the boot scene, whose services wake.
#include <gmock/gmock.h>

#include "app/GameSetup.h"
#include "core/DataManager.h"
#include "core/GameManager.h"
#include "core/TimeManager.h"
#include "core/LogService.h"
#include "tests/support/HeadlessEngine.h"

namespace {

class GameSetupTest : public test_support::HeadlessEngineTest {};

TEST_F(GameSetupTest, BootSceneRegistersTheSaveLayerAndTheLogListens) {
    game::RegisterGame(engine());
    engine().Start();
    EXPECT_EQ(engine().activeScene().buildIndex(), 0);
    EXPECT_TRUE(DataSaving::DataManager::Instance);
    ASSERT_TRUE(GameManager::Instance);
    ASSERT_TRUE(GameManager::Instance->selectedLevel);
    EXPECT_EQ(GameManager::Instance->selectedLevel->SceneName, "M 1 T");
    EXPECT_TRUE(TimeManager::Instance);
    LogService::Clear();
    engine::Log::Warning("after boot");
    EXPECT_EQ(LogService::GetFullText(), "Warning: after boot\n");
    engine().AdvanceFrames(120);
    EXPECT_TRUE(log_.Of(engine::LogType::Exception).empty());
}

}  // namespace
