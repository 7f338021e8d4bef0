// What the main-menu and the level story windows share: a line drawn with one or two portraits,
// its text typed out, the skip button's pop, and the closing.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "driving/level/StoryLevel.h"
#include "engine/core/Component.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class MenuAnimator;

class StoryWindow : public engine::Component {
public:
    using Action = std::function<void()>;

    static constexpr std::string_view kShowStorySound = "Show_story";
    // The side triggers: speaker alone, or speaker and the listener on the other side.
    static constexpr std::string_view kRight = "R";
    static constexpr std::string_view kLeft = "L";
    static constexpr std::string_view kRightToLeft = "R->L";
    static constexpr std::string_view kLeftToRight = "L->R";
    static constexpr engine::render::Color kListenerColor{0.6f, 0.6f, 0.6f, 1.0f};
    /// Real seconds between two typed characters.
    static constexpr double kTypingStep = 0.005;
    /// Game seconds from closing to the canvas switching off.
    static constexpr double kCanvasOffDelay = 1.0;
    static constexpr float kSkipPopSeconds = 0.3f;

    // Scene data.
    engine::Ref<engine::GameObject> _storyCanvas;
    engine::Ref<engine::GameObject> _leftSide;
    engine::Ref<engine::GameObject> _rightSide;
    engine::Ref<engine::ui::Image> _leftCharachter_img;
    engine::Ref<engine::ui::Image> _rightCharachter_img;
    engine::Ref<engine::ui::Text> _leftCharachterName_txt;
    engine::Ref<engine::ui::Text> _rightCharachterName_txt;
    engine::Ref<engine::ui::Text> _dialogTxt;
    engine::Ref<engine::ui::Button> _nextBtnDialog;
    engine::Ref<engine::ui::Button> _skipBtnDialog;

    /// The last side trigger fired ("R", "L", "R->L", "L->R"); empty before the first line.
    const std::string& sideTrigger() const { return _sideTrigger; }
    /// Whether the canvas shows (it switches off a second after closing).
    bool isShowing() const;

    void Awake() override;

protected:
    /// Shows the canvas and fades it in.
    void OpenCanvas();
    /// Sound, the previous typing stopped, the text typed anew, the portraits of the speaker
    /// and the listener (null for none).
    void DrawLine(const StoryDialog& line, const CharachterStory& speaker,
                  const CharachterStory* listener);
    /// Shows the skip button popping from nothing.
    void PopSkipButton();
    /// Sound, skip button shrunk away, faded out, canvas off a second later.
    void CloseWindow();
    static void Unwire(engine::ui::Button* button);
    /// Runs `done` once, whichever button ended the story, closes the window and leaves none of
    /// its buttons wired, so a late tap cannot end the story again.
    void EndStory(Action& done, engine::ui::Button* background);
    /// Fires the canvas animator's "Show" or "Hide".
    void Animate(std::string_view trigger);

private:
    engine::Routine TypeLine(std::u32string text);
    engine::Routine SwitchCanvasOff();
    void ShowSpeaker(engine::ui::Image& portrait, engine::ui::Text& name,
                     const CharachterStory& character, CharachterStoryStatus status,
                     engine::render::Color color, bool mirrored);

    std::string _sideTrigger;
    engine::RoutineHandle _typing;
    engine::RoutineHandle _canvasOff;
    engine::Tween _skipPop;
};
