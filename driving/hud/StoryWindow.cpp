// The shared drawing of the story windows.
#include "driving/hud/StoryWindow.h"

#include "core/AudioManager.h"
#include "driving/hud/MenuAnimator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Utf8.h"
#include "engine/tween/Easing.h"

// Draws and closes a story window for the classes built on it. They call OpenCanvas, fire "Show",
// call DrawLine for each line and finish with EndStory, which runs the callback and calls
// CloseWindow. Typing, the skip button's pop and the delayed switch-off each keep a handle, so
// that a new start can cancel the previous one.
bool StoryWindow::isShowing() const { return _storyCanvas && _storyCanvas->activeSelf(); }

void StoryWindow::Awake() {
    if (_storyCanvas) _storyCanvas->SetActive(false);
}

// Does nothing when the canvas or its animator is absent.
void StoryWindow::Animate(std::string_view trigger) {
    if (!_storyCanvas) return;
    if (MenuAnimator* animator = _storyCanvas->GetComponent<MenuAnimator>())
        animator->SetTrigger(trigger);
}

void StoryWindow::OpenCanvas() {
    // A switch-off still pending from the last closing would otherwise hide the reopened window
    // within a second.
    if (_canvasOff.IsRunning()) StopCoroutine(_canvasOff);
    if (_storyCanvas) _storyCanvas->SetActive(true);
}

void StoryWindow::DrawLine(const StoryDialog& line, const CharachterStory& speaker,
                           const CharachterStory* listener) {
    AudioManager::PlaySound(kShowStorySound);
    // Two typing routines would write to the same text in turn.
    if (_typing.IsRunning()) StopCoroutine(_typing);
    // Decoding first makes each typing step a whole code point. Persian letters take two bytes in
    // UTF-8, and cutting between them would give broken text.
    _typing = StartCoroutine(TypeLine(engine::DecodeUtf8(line.dialog)));
    const bool right = line.align == StoryCharachterAlign::Right;
    engine::ui::Image* speakerImg = right ? _rightCharachter_img.Get() : _leftCharachter_img.Get();
    engine::ui::Text* speakerName =
        right ? _rightCharachterName_txt.Get() : _leftCharachterName_txt.Get();
    engine::ui::Image* listenerImg = right ? _leftCharachter_img.Get() : _rightCharachter_img.Get();
    engine::ui::Text* listenerName =
        right ? _leftCharachterName_txt.Get() : _rightCharachterName_txt.Get();
    // Only a character on the right is ever mirrored.
    if (speakerImg && speakerName)
        ShowSpeaker(*speakerImg, *speakerName, speaker, line.status,
                    engine::render::Color::White(), right && speaker.flip);
    if (listener && listenerImg && listenerName)
        ShowSpeaker(*listenerImg, *listenerName, *listener, line.listenerStatus, kListenerColor,
                    !right && listener->flip);
    // A side shows if it holds the speaker or if there is a listener. A lone speaker on the right
    // therefore switches the left side off.
    if (_rightSide) _rightSide->SetActive(right || listener);
    if (_leftSide) _leftSide->SetActive(!right || listener);
    if (listener)
        _sideTrigger = right ? kRightToLeft : kLeftToRight;
    else
        _sideTrigger = right ? kRight : kLeft;
}

void StoryWindow::ShowSpeaker(engine::ui::Image& portrait, engine::ui::Text& name,
                              const CharachterStory& character, CharachterStoryStatus status,
                              engine::render::Color color, bool mirrored) {
    portrait.SetSprite(character.getSpriteStatus(status));
    portrait.SetColor(color);
    engine::Transform& place = portrait.transform();
    const engine::Vector3 scale = place.localScale();
    // Taking the absolute value first keeps repeated draws from flipping the portrait back: a
    // mirrored x of -1 stays -1, and an unmirrored one returns to 1.
    place.SetLocalScale({mirrored ? -std::abs(scale.x) : std::abs(scale.x), scale.y, scale.z});
    name.SetText(character.showingName);
}

engine::Routine StoryWindow::TypeLine(std::u32string text) {
    if (!_dialogTxt) co_return;
    std::u32string shown;
    _dialogTxt->SetText({});
    for (const char32_t c : text) {
        shown.push_back(c);
        _dialogTxt->SetText(engine::EncodeUtf8(shown));
        co_await engine::RealSeconds{kTypingStep};
    }
}

void StoryWindow::PopSkipButton() {
    if (!_skipBtnDialog) return;
    engine::Transform& place = _skipBtnDialog->transform();
    _skipBtnDialog->gameObject().SetActive(true);
    // A shrink left from closing would work against the growth and switch the button off when it
    // completes.
    _skipPop.Kill();
    place.SetLocalScale({0, 0, 1});
    _skipPop = engine::Tweens::Scale(place, 1.0f, kSkipPopSeconds).SetEase(engine::Ease::OutBack);
}

void StoryWindow::CloseWindow() {
    AudioManager::PlaySound(kShowStorySound);
    if (_skipBtnDialog) {
        engine::GameObject& skip = _skipBtnDialog->gameObject();
        _skipPop.Kill();
        _skipPop = engine::Tweens::Scale(_skipBtnDialog->transform(), 0.0f, kSkipPopSeconds)
                       .SetEase(engine::Ease::InBack)
                       .OnComplete([&skip] { skip.SetActive(false); });
    }
    Animate(MenuAnimator::kHide);
    // The canvas stays on for a second, long enough for the button's 0.3 second shrink to be seen.
    _canvasOff = StartCoroutine(SwitchCanvasOff());
}

engine::Routine StoryWindow::SwitchCanvasOff() {
    co_await engine::Seconds{kCanvasOffDelay};
    if (_storyCanvas) _storyCanvas->SetActive(false);
}

void StoryWindow::Unwire(engine::ui::Button* button) {
    if (button) button->onClick().RemoveAllListeners();
}

void StoryWindow::EndStory(Action& done, engine::ui::Button* background) {
    // The exchange empties the caller's field before the callback runs, so a second ending, even
    // from inside the callback, finds nothing to call.
    if (Action ending = std::exchange(done, nullptr)) ending();
    CloseWindow();
    Unwire(_nextBtnDialog.Get());
    Unwire(_skipBtnDialog.Get());
    Unwire(background);
}
