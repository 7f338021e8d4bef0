// The main menu's story keeper: which mission's story shows next, queued once through the
// overlay queue, and the in-level story handed to a mission being started.
#pragma once

#include <functional>

#include "driving/level/StoryBook.h"
#include "engine/core/Component.h"

class StoryManager : public engine::Component {
public:
    static inline engine::Ref<StoryManager> Instance;

    /// Plain preference item: the mission level id whose main-menu story showed last.
    static constexpr const char* LAST_MISSION_LEVEL_STOTY_SHOWED = "x],D6D-d-H2}EIzh";

    /// The mission whose main-menu story is due, or -1. `done` is the last completed mission,
    /// `started` the last one with saved progress, `lastShown` the mission whose story showed
    /// last (-1 for none), `storyCount` the entries of the story table.
    static int NextStoryToShow(int done, int started, int lastShown, int storyCount);

    /// The mission whose main-menu story is due now, by the player's progress, or -1.
    int StoryDue() const;
    /// Queues the due main-menu story, if any, unless its window is queued already; the level
    /// menu calls it whenever it selects a tab.
    void CheckToShowStory();
    /// Runs the main-menu story of mission `next` and records it as shown, so it shows once
    /// even when the player leaves it at once. `onDone` releases the queue.
    void ShowStory(int next, std::function<void()> onDone);

    /// The in-level story of a mission level.
    virtual StoryLevel GetStoryLevel(int levelID);

    int lastMissionLevelStoryShowed() const { return _lastMissionLevelStoryShowed; }

    void Awake() override;
    void OnDestroy() override;

private:
    const StoryBook& Book() const;

    int _lastMissionLevelStoryShowed = -1;
    /// Filled by the overlay queue with the release of the queued story window.
    std::function<void()> _onCloseStoryWindow;
    /// A story window waits in the overlay queue or shows.
    bool _isStoryWindowRegistered = false;
};
