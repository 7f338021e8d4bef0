// The main-menu story window.
#include "driving/hud/StoryHandlerMainMenu.h"

#include "driving/hud/MenuAnimator.h"
#include "driving/level/LevelTypeName.h"
#include "driving/level/StoryBook.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Services.h"
#include "engine/time/Clock.h"

// Runs a story over the main menu and reports how it was read. ShowMainMenuStory resets the window
// and starts two timed routines, one for the first line and one for the buttons. Each Advance
// stores the seconds spent on the line being left, and IsReadToEnd judges those times after the
// last line. Both endings go through End, which closes the window and sends the outcome.
bool StoryHandlerMainMenu::IsReadToEnd(const std::vector<double>& readingTimes) {
    const std::size_t n = readingTimes.size();
    if (n == 1) return readingTimes[0] > 1.0;
    // Times of 0.1, 0.8 and 0.2 count as read, while 5, 0.2 and 0.3 do not. An empty list gives
    // false.
    return n > 1 && (readingTimes[n - 1] > 0.5 || readingTimes[n - 2] > 0.5);
}

void StoryHandlerMainMenu::Awake() {
    Instance = this;
    StoryWindow::Awake();
}

void StoryHandlerMainMenu::OnDestroy() {
    if (Instance.Get() == this) Instance.Reset();
}

void StoryHandlerMainMenu::ShowMainMenuStory(int levelID, const Story& story,
                                             std::function<void()> OnDialogDone) {
    _dialognumber = 0;
    _storyNumber = levelID + 1;
    _storyDialogs = story.storyDialogs;
    if (_storyDialogs.empty()) {
        if (OnDialogDone) OnDialogDone();
        return;
    }
    // The window is reused, and a listener left from an earlier story would make one tap advance
    // twice.
    Unwire(_nextBtnDialog.Get());
    Unwire(_backgroundBtnDialog.Get());
    Unwire(_skipBtnDialog.Get());
    SendEvent("Show");
    _onDialogsDone = std::move(OnDialogDone);
    if (_backgroundImgDialog)
        _backgroundImgDialog->SetSprite(StoryBook::Of(engine()).getStoryBG(story.bgName));
    OpenCanvas();
    if (_skipBtnDialog) _skipBtnDialog->gameObject().SetActive(false);
    // Stops the routines of an earlier showing. It must come before the two starts below, or it
    // would stop those as well.
    StopAllCoroutines();
    _wiring = StartCoroutine(WireButtons());
    _opening = StartCoroutine(ShowFirstLine());
    // Lines the player never leaves through Advance keep 0.
    _dialogsReadingTimes.assign(_storyDialogs.size(), 0.0);
    _timeWhenDialogStartShow = engine::Time::realtimeSinceStartup();
}

engine::Routine StoryHandlerMainMenu::ShowFirstLine() {
    co_await engine::Seconds{kFirstLineDelay};
    Animate(MenuAnimator::kShow);
    DrawCurrentLine();
}

engine::Routine StoryHandlerMainMenu::WireButtons() {
    co_await engine::Seconds{kButtonsDelay};
    PopSkipButton();
    if (_nextBtnDialog) _nextBtnDialog->onClick().AddListener([this] { Advance(); });
    if (_backgroundBtnDialog) _backgroundBtnDialog->onClick().AddListener([this] { Advance(); });
    if (_skipBtnDialog) _skipBtnDialog->onClick().AddListener([this] { Skip(); });
}

void StoryHandlerMainMenu::Advance() {
    const double now = engine::Time::realtimeSinceStartup();
    _dialogsReadingTimes[static_cast<std::size_t>(_dialognumber)] = now - _timeWhenDialogStartShow;
    _timeWhenDialogStartShow = now;
    ++_dialognumber;
    if (_dialognumber < static_cast<int>(_storyDialogs.size()))
        DrawCurrentLine();
    else
        End(IsReadToEnd(_dialogsReadingTimes) ? "Complete" : "Skip");
}

void StoryHandlerMainMenu::Skip() { End("Skip"); }

// The story's callback runs inside EndStory, so it comes before the analytics event.
void StoryHandlerMainMenu::End(std::string_view outcome) {
    EndStory(_onDialogsDone, _backgroundBtnDialog.Get());
    SendEvent(outcome);
}

// Closes without running the story's callback or sending an event, and does nothing while the
// canvas is off.
void StoryHandlerMainMenu::HideDialog() {
    if (isShowing()) CloseWindow();
}

void StoryHandlerMainMenu::DrawCurrentLine() {
    const StoryBook& book = StoryBook::Of(engine());
    const StoryDialog& line = _storyDialogs[static_cast<std::size_t>(_dialognumber)];
    const CharachterStory speaker = book.GetCharachterStory(line.nameID);
    if (line.listenerNameID.empty()) {
        DrawLine(line, speaker, nullptr);
        return;
    }
    // This local copy must outlive the DrawLine call, which gets a pointer to it and uses it only
    // during the call.
    const CharachterStory listener = book.GetCharachterStory(line.listenerNameID);
    DrawLine(line, speaker, &listener);
}

// For levelID 4 the event ends in 5, because _storyNumber is one higher.
void StoryHandlerMainMenu::SendEvent(std::string_view what) const {
    engine::platform::Services::GameAnalytics().DesignEvent(
        "Story:" + std::string(what) + ":" + std::string(LevelTypeName(_currentStoryLevelType)) +
        ":" + std::to_string(_storyNumber));
}
