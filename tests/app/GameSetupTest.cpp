// The game's boot: the in-game log is connected before the boot scene, whose services wake; and
// every scene the game registers starts with the toast overlay.
#include <gmock/gmock.h>

#include "app/GameSetup.h"
#include "core/DataManager.h"
#include "core/GameManager.h"
#include "core/TimeManager.h"
#include "engine/physics/PhysicsWorld.h"
#include "core/LogService.h"
#include "menus/AllertUI.h"
#include "menus/UIManager.h"
#include "tests/support/HeadlessEngine.h"

namespace {

// Boots the registered game on the headless engine and checks what stands afterwards. One test
// reads the managers, the starting level and the log after Start; the other walks through the
// registered scenes by index. RegisterGame has to run before Start in both.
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
    // Drops whatever the boot itself logged, so the exact comparison below sees just the one
    // warning.
    LogService::Clear();
    engine::Log::Warning("after boot");
    EXPECT_EQ(LogService::GetFullText(), "Warning: after boot\n");
    engine().AdvanceFrames(120);
    EXPECT_TRUE(log_.Of(engine::LogType::Exception).empty());
}

TEST_F(GameSetupTest, EverySceneTheGameBuildsHasTheToastOverlay) {
    engine().AddModule(std::make_unique<engine::PhysicsWorld>());  // as the runner adds it
    game::RegisterGame(engine());
    engine().Start();
    const engine::SceneRegistry& scenes = engine().sceneRegistry();
    for (int i = 0; i < scenes.Count(); ++i) {
        // Start has already opened scene 0, so loading begins with index 1.
        if (i > 0) engine().LoadScene(i);
        engine().AdvanceFrames(2);
        SCOPED_TRACE(scenes.NameOf(i));
        const auto overlays = engine().FindObjectsOfType<AllertUI>(true);
        ASSERT_EQ(overlays.size(), 1u);
        EXPECT_EQ(AllertUI::instance.Get(), overlays.front());
    }
    engine().LoadScene("MainMenu");
    engine().AdvanceFrames(2);
    EXPECT_TRUE(UIManager::Instance);
    // Comparing with an empty list instead of asking empty() makes a failure print the exceptions'
    // texts.
    EXPECT_EQ(log_.Of(engine::LogType::Exception), std::vector<std::string>{});
}

}  // namespace
