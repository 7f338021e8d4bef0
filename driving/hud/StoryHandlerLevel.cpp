// The in-level story window.
#include "driving/hud/StoryHandlerLevel.h"

#include "core/GameManager.h"
#include "driving/hud/MenuAnimator.h"
#include "engine/core/GameObject.h"

void StoryHandlerLevel::Awake() {
    Instance = this;
    StoryWindow::Awake();
    // Without a root object the lists stay empty, and ShowDialogs then just calls back.
    if (const GameManager* root = GameManager::Instance.Get()) {
        _charachterStory = root->selectedStoryLevel.charachterStories;
        _storyDialogs = root->selectedStoryLevel.storyDialogsLevel;
    }
    if (_skipBtnDialog) _skipBtnDialog->gameObject().SetActive(false);
}

// A newer window may already have taken Instance, so only its current holder clears it.
void StoryHandlerLevel::OnDestroy() {
    if (Instance.Get() == this) Instance.Reset();
}

void StoryHandlerLevel::ShowDialogs(std::function<void()> OnDialogsDone, float delay) {
    if (_storyDialogs.empty()) {
        if (OnDialogsDone) OnDialogsDone();
        return;
    }
    _onDialogsDone = std::move(OnDialogsDone);
    OpenCanvas();
    StartCoroutine(ShowAfter(delay));
}

engine::Routine StoryHandlerLevel::ShowAfter(double delay) {
    co_await engine::Seconds{delay};
    Animate(MenuAnimator::kShow);
    dialogStatus = 0;
    DrawCurrentLine();
    // A background tap is passed on as a click of the next button, so both share one Advance.
    if (_backgroundBtn)
        _backgroundBtn->onClick().AddListener([this] {
            if (_nextBtnDialog) _nextBtnDialog->onClick().Invoke();
        });
    if (_nextBtnDialog) _nextBtnDialog->onClick().AddListener([this] { Advance(); });
    PopSkipButton();
    if (_skipBtnDialog)
        _skipBtnDialog->onClick().AddListener([this] { Finish(); });
}

void StoryHandlerLevel::Advance() {
    ++dialogStatus;
    // With three lines, the third tap makes the index 3 and finishes.
    if (dialogStatus < static_cast<int>(_storyDialogs.size()))
        DrawCurrentLine();
    else
        Finish();
}

void StoryHandlerLevel::Finish() { EndStory(_onDialogsDone, _backgroundBtn.Get()); }

void StoryHandlerLevel::DrawCurrentLine() {
    const StoryDialog& line = _storyDialogs[static_cast<std::size_t>(dialogStatus)];
    const CharachterStory* speaker = FindCharachter(_charachterStory, line.nameID);
    const CharachterStory* listener =
        line.listenerNameID.empty() ? nullptr : FindCharachter(_charachterStory, line.listenerNameID);
    // An unknown speaker still gets the line drawn, with a default character.
    static const CharachterStory kNobody;
    DrawLine(line, speaker ? *speaker : kNobody, listener);
}
