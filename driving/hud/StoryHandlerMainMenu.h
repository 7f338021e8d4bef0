// The main-menu story window: the story before the next mission, shown once through the
// overlay queue, with a background picture and the reading times sent to analytics.
#pragma once

#include <functional>
#include <vector>

#include "driving/hud/StoryWindow.h"
#include "driving/level/LevelRecords.h"

class StoryHandlerMainMenu : public StoryWindow {
public:
    static inline engine::Ref<StoryHandlerMainMenu> Instance;

    /// Game seconds from opening to the first line, and to the buttons taking taps.
    static constexpr double kFirstLineDelay = 1.0;
    static constexpr double kButtonsDelay = 2.0;

    engine::Ref<engine::ui::Button> _backgroundBtnDialog;
    engine::Ref<engine::ui::Image> _backgroundImgDialog;
    /// The shown line.
    int _dialognumber = 0;
    /// Only names the analytics events.
    LevelType _currentStoryLevelType = LevelType::mission;
    int _storyNumber = 0;
    /// Real seconds each line stayed on screen.
    std::vector<double> _dialogsReadingTimes;

    /// Whether a story whose lines stayed `readingTimes` seconds counts as read to the end:
    /// either of the last two lines read over half a second, a single line over one second.
    static bool IsReadToEnd(const std::vector<double>& readingTimes);

    /// Runs the main-menu story of mission `levelID`; without lines it calls `OnDialogDone` at
    /// once and shows nothing.
    void ShowMainMenuStory(int levelID, const Story& story, std::function<void()> OnDialogDone);
    /// Closes the window; the overlay queue's hide action.
    void HideDialog();

    void Awake() override;
    void OnDestroy() override;

private:
    engine::Routine ShowFirstLine();
    engine::Routine WireButtons();
    void Advance();
    void Skip();
    /// The story's end with its analytics event.
    void End(std::string_view outcome);
    void DrawCurrentLine();
    void SendEvent(std::string_view what) const;

    std::vector<StoryDialog> _storyDialogs;
    std::function<void()> _onDialogsDone;
    double _timeWhenDialogStartShow = 0;
    engine::RoutineHandle _opening;
    engine::RoutineHandle _wiring;
};
