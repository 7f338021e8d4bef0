// Choosing and queueing the main-menu story.
#include "driving/level/StoryManager.h"

#include "core/DataManager.h"
#include "driving/hud/StoryHandlerMainMenu.h"
#include "driving/level/LevelsDataManagers.h"
#include "engine/core/Engine.h"
#include "menus/UIManager.h"

using DataSaving::DataManager;

int StoryManager::NextStoryToShow(int done, int started, int lastShown, int storyCount) {
    const int next = done + 1;
    if (next >= storyCount) return -1;
    if (lastShown == -1) return next;
    // Only once the mission whose story showed last is completed, and nothing later begun.
    return started == done && lastShown == done ? next : -1;
}

void StoryManager::Awake() {
    Instance = this;
    _lastMissionLevelStoryShowed =
        DataManager::LoadIntData(LAST_MISSION_LEVEL_STOTY_SHOWED, false, -1);
}

void StoryManager::OnDestroy() {
    if (Instance.Get() == this) Instance.Reset();
}

const StoryBook& StoryManager::Book() const { return StoryBook::Of(engine()); }

int StoryManager::StoryDue() const {
    const LevelsDataManagers* progress = LevelsDataManagers::Instance.Get();
    if (!progress) return -1;
    return NextStoryToShow(progress->GetLastLevelIsDoneIndex(LevelType::mission),
                           progress->GetLastLevelHasDataIndex(LevelType::mission),
                           _lastMissionLevelStoryShowed,
                           static_cast<int>(Book().missionStoryDialogs.size()));
}

void StoryManager::CheckToShowStory() {
    // The level menu asks at every tab choice, also while the story waits behind a popup; a
    // second window would show the story again, and the shared close variable would release
    // both windows at the first one's end.
    if (_isStoryWindowRegistered) return;
    const int next = StoryDue();
    if (next < 0 || !UIManager::Instance) return;
    _isStoryWindowRegistered = true;
    _onCloseStoryWindow = [this] { _isStoryWindowRegistered = false; };
    UIManager::Instance->ShowOverView(
        [this, next] { ShowStory(next, [this] { if (_onCloseStoryWindow) _onCloseStoryWindow(); }); },
        _onCloseStoryWindow,
        [this] {
            _isStoryWindowRegistered = false;
            if (StoryHandlerMainMenu::Instance) StoryHandlerMainMenu::Instance->HideDialog();
        },
        UIManager::OverWindowType::Story, UIManager::MainMenus::None, true, 0,
        TopCanvasMode::Hidden);
}

void StoryManager::ShowStory(int next, std::function<void()> onDone) {
    StoryHandlerMainMenu* window = StoryHandlerMainMenu::Instance.Get();
    if (!window) {
        // Without the window the queue must still go on.
        if (onDone) onDone();
        return;
    }
    window->ShowMainMenuStory(next, Book().missionStoryDialogs[static_cast<std::size_t>(next)],
                              std::move(onDone));
    _lastMissionLevelStoryShowed = next;
    DataManager::SaveIntData(LAST_MISSION_LEVEL_STOTY_SHOWED, next, false);
}

StoryLevel StoryManager::GetStoryLevel(int levelID) { return Book().GetStoryLevel(levelID); }
