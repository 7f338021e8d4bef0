// The in-level story window: the story of a mission's first opening, shown before the player
// takes control.
#pragma once

#include <functional>
#include <vector>

#include "driving/hud/StoryWindow.h"

class StoryHandlerLevel : public StoryWindow {
public:
    static inline engine::Ref<StoryHandlerLevel> Instance;

    /// Game seconds from the story's start to its first line.
    static constexpr double kDefaultDelay = 1.0;

    engine::Ref<engine::ui::Button> _backgroundBtn;
    /// The shown line.
    int dialogStatus = 0;

    /// The level has at least one line.
    bool isSetedStory() const { return !_storyDialogs.empty(); }
    /// Shows the dialogs `delay` seconds of game time from now and calls `OnDialogsDone` once
    /// the player has read or skipped them; without lines it calls it at once.
    void ShowDialogs(std::function<void()> OnDialogsDone, float delay);

    /// Takes the story of the level being started from the root object.
    void Awake() override;
    void OnDestroy() override;

private:
    engine::Routine ShowAfter(double delay);
    void Advance();
    void Finish();
    void DrawCurrentLine();

    std::vector<StoryDialog> _storyDialogs;
    std::vector<CharachterStory> _charachterStory;
    std::function<void()> _onDialogsDone;
};
