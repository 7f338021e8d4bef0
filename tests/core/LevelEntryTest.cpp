// The root object's way into a level from the booted game: the level menu's pick, its story
// (none for adventures), the event entry that keeps the last story, and an event whose level is
// missing. The level menu is the game's over the booted catalogue; stories and events are
// stand-ins.
#include <gmock/gmock.h>

#include <chrono>
#include <memory>

#include "app/GameSetup.h"
#include "core/GameManager.h"
#include "core/SceneLoader.h"
#include "driving/level/LevelManager.h"
#include "driving/level/LevelsDataManagers.h"
#include "menus/AllertUI.h"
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

class LevelEntryTest : public test_support::HeadlessEngineTest {
protected:
    LevelEntryTest() {
        Services::SetTimeZone(std::make_unique<engine::platform::FixedTimeZone>(3h + 30min));
        game::RegisterGame(engine());
        engine().Start();
        engine().AdvanceFrames(1);
        // The menus that fill the selections, as the main menu holds them.
        auto& menu = engine().CreateObject("Menus");
        levels = &menu.AddComponent<LevelManager>();
        StoryManager::Instance = &menu.AddComponent<OneLineStories>();
        EventManagar::Instance = events = &menu.AddComponent<EventManagar>();
    }
    void TearDown() override {
        HeadlessEngineTest::TearDown();
        Services::ResetToDefaults();
    }

    static std::vector<std::shared_ptr<MissionLevel>>& Missions() {
        return LevelsDataManagers::Instance->catalogue.missions;
    }
    static std::shared_ptr<Level> Mission(const char* scene) {
        return LevelsDataManagers::Instance->CatalogueLevel(scene);
    }
    /// Picks a mission of the catalogue in the level menu.
    void Pick(const char* scene) { levels->SelectLevel(LevelType::mission, Mission(scene)->levelID); }
    static GameManager& Root() { return *GameManager::Instance; }
    static const std::string& Loading() { return SceneLoader::Instance->_selectedSceneNameToLoad; }

    LevelManager* levels = nullptr;
    EventManagar* events = nullptr;
};

TEST_F(LevelEntryTest, AMissionBringsItsStoryAnAdventureNoneAndAnEventKeepsTheLastOne) {
    Pick("M 2 B");
    Root().GoToLevel(false);
    EXPECT_EQ(Loading(), "M 2 B");
    EXPECT_EQ(Root().selectedLevel, levels->SelectedLevel());
    EXPECT_EQ(Root().selectedStoryLevel.storyDialogsLevel.size(), 1u);

    levels->SelectLevel(LevelType::adventure, 0);
    Root().GoToLevel(false);
    EXPECT_EQ(Loading(), "A 1");
    EXPECT_TRUE(Root().selectedStoryLevel.storyDialogsLevel.empty());
    EXPECT_TRUE(Root().selectedStoryLevel.charachterStories.empty());

    Pick("M 1 T");
    Root().GoToLevel(false);
    EXPECT_EQ(Root().selectedStoryLevel.storyDialogsLevel.size(), 1u);

    events->currentEventsInfo.scene_name = "M 5 B";
    Root().GoToLevel(true);
    EXPECT_EQ(Loading(), "M 5 B");
    EXPECT_EQ(Root().selectedLevel, Mission("M 5 B"));
    EXPECT_EQ(Root().selectedStoryLevel.storyDialogsLevel.size(), 1u) << "the last mission's";
}

TEST_F(LevelEntryTest, AnEventNamingNoMissionStartsTheFirstMissionWithAToast) {
    events->currentEventsInfo.scene_name = "No such scene";
    Root().GoToLevel(true);
    EXPECT_EQ(Loading(), "M 1 T");
    EXPECT_EQ(Root().selectedLevel, Mission("M 1 T"));
    EXPECT_EQ(AllertUI::instance->_allertMessageTxt->text(),
              "مرحله انتخابی رویداد نادرست است، پیش فرض مرحله اول انتخاب شد");
}

TEST_F(LevelEntryTest, AnEventWhoseLevelIsMissingStartsNoRun) {
    // A catalogue without the first mission leaves the event nothing to fall back on.
    std::erase_if(Missions(), [](const auto& level) { return level->SceneName == "M 1 T"; });
    const std::shared_ptr<Level> before = Root().selectedLevel;
    const std::string loadingBefore = Loading();
    events->currentEventsInfo.scene_name = "No such scene";
    Root().GoToLevel(true);
    EXPECT_EQ(Root().selectedLevel, before);
    EXPECT_EQ(Loading(), loadingBefore);
    EXPECT_TRUE(log_.Contains(engine::LogType::Error, "No such scene"));
}

}  // namespace
