// The root object's way into a level from the booted game: the level menu's pick, its story
// (none for adventures), the event entry that keeps the last story, and an event whose level is
// missing. The level menu, stories and events are stand-ins until the game has them.
#include <gmock/gmock.h>

#include <chrono>
#include <memory>

#include "app/GameSetup.h"
#include "core/GameManager.h"
#include "core/SceneLoader.h"
#include "driving/level/LevelManager.h"
#include "driving/level/StoryManager.h"
#include "engine/platform/Services.h"
#include "events/EventManagar.h"
#include "tests/support/HeadlessEngine.h"

namespace {

using namespace std::chrono_literals;
using engine::platform::Services;

/// Every mission has a story of one line.
class OneLineStories : public StoryManager {
public:
    StoryLevel GetStoryLevel(int) override { return {{CharachterStory{}}, {StoryDialog{}}}; }
};

/// The mission list with one event level.
class EventLevels : public LevelManager {
public:
    std::shared_ptr<Level> GetLevelIdBySceneName(std::string_view sceneName) override {
        return eventLevel && eventLevel->SceneName == sceneName ? eventLevel : nullptr;
    }
    std::shared_ptr<Level> eventLevel;
};

class LevelEntryTest : public test_support::HeadlessEngineTest {
protected:
    LevelEntryTest() {
        Services::SetTimeZone(std::make_unique<engine::platform::FixedTimeZone>(3h + 30min));
        game::RegisterGame(engine());
        engine().Start();
        engine().AdvanceFrames(1);
        // The menus that fill the selections, as the main menu holds them.
        auto& menu = engine().CreateObject("Menus");
        LevelManager::Instance = levels = &menu.AddComponent<EventLevels>();
        StoryManager::Instance = &menu.AddComponent<OneLineStories>();
        EventManagar::Instance = events = &menu.AddComponent<EventManagar>();
    }
    void TearDown() override {
        HeadlessEngineTest::TearDown();
        Services::ResetToDefaults();
    }

    static std::shared_ptr<Level> LevelOf(LevelType type, const char* scene) {
        auto level = std::make_shared<Level>();
        level->levelType = type;
        level->SceneName = scene;
        return level;
    }
    static GameManager& Root() { return *GameManager::Instance; }
    static const std::string& Loading() { return SceneLoader::Instance->_selectedSceneNameToLoad; }

    EventLevels* levels = nullptr;
    EventManagar* events = nullptr;
};

TEST_F(LevelEntryTest, AMissionBringsItsStoryAnAdventureNoneAndAnEventKeepsTheLastOne) {
    levels->selectedLevel = LevelOf(LevelType::mission, "M 2 B");
    Root().GoToLevel(false);
    EXPECT_EQ(Loading(), "M 2 B");
    EXPECT_EQ(Root().selectedLevel, levels->selectedLevel);
    EXPECT_EQ(Root().selectedStoryLevel.storyDialogsLevel.size(), 1u);

    levels->selectedLevel = LevelOf(LevelType::adventure, "A 1");
    Root().GoToLevel(false);
    EXPECT_EQ(Loading(), "A 1");
    EXPECT_TRUE(Root().selectedStoryLevel.storyDialogsLevel.empty());
    EXPECT_TRUE(Root().selectedStoryLevel.charachterStories.empty());

    levels->selectedLevel = LevelOf(LevelType::mission, "M 1 T");
    Root().GoToLevel(false);
    EXPECT_EQ(Root().selectedStoryLevel.storyDialogsLevel.size(), 1u);

    levels->eventLevel = LevelOf(LevelType::mission, "M 5 T");
    events->currentEventsInfo.scene_name = "M 5 T";
    Root().GoToLevel(true);
    EXPECT_EQ(Loading(), "M 5 T");
    EXPECT_EQ(Root().selectedLevel, levels->eventLevel);
    EXPECT_EQ(Root().selectedStoryLevel.storyDialogsLevel.size(), 1u) << "the last mission's";
}

TEST_F(LevelEntryTest, AnEventWhoseLevelIsMissingStartsNoRun) {
    const std::shared_ptr<Level> before = Root().selectedLevel;
    const std::string loadingBefore = Loading();
    events->currentEventsInfo.scene_name = "No such scene";
    Root().GoToLevel(true);
    EXPECT_EQ(Root().selectedLevel, before);
    EXPECT_EQ(Loading(), loadingBefore);
    EXPECT_TRUE(log_.Contains(engine::LogType::Error, "No such scene"));
}

}  // namespace
