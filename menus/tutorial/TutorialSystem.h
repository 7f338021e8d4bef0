// The main menu's first-time tutorials (the first upgrade, the rope-bar upgrade, buying nitro and
// the first event): each a list of steps that darken the screen, cut a highlight around one
// control, show a character with a text and point a swinging hand at the control to press. They
// reach the screen only as tutorial windows of the shell's overlay queue, so they never overlap
// a popup or a story; whether each has been shown is kept in plain preference flags.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/time/Routine.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "garage/CarData.h"
#include "menus/UIManager.h"
#include "menus/tutorial/TutorialUnit.h"

class TutorialSystem : public engine::Component {
public:
    using Action = std::function<void()>;
    using TutorialUnitName = TutorialUnit::TutorialUnitName;

    /// The first tutorial system to wake in the loaded main menu.
    static inline engine::Ref<TutorialSystem> Instance;

    // Plain preference keys.
    static constexpr const char* IS_FIRST_TUTORIAL_SHOWED_KEY = "40@EbON1o8KOmDAt";
    static constexpr const char* IS_FIRST_UPGRADE_BARBAND_TUTORIAL_SHOWED_KEY = "6{C~t3:6LP$F9%8#";
    static constexpr const char* IS_EVENT_TUTORIAL_SHOWED_KEY = "4f0)oUako}S|cBo$";
    static constexpr const char* IS_EVENT_TUTORIAL_SHOWED_STEP = "##ZLa((2S-X^#Gm>";
    /// The car whose rope bar the rope-bar tutorial upgrades.
    static constexpr int kRopeBarCarId = 6;

    static constexpr float kDarkening = 0.7f;
    static constexpr float kLookSeconds = 0.3f;   ///< fades, the pop and the highlight's shrink
    static constexpr float kHighlightFromScale = 7.0f;
    static constexpr float kHandFadeDelay = 0.6f;
    static constexpr float kHandSwingDelay = 0.1f;
    static constexpr float kHandSwingSeconds = 1.0f;  ///< each way
    static constexpr float kPressAreaDelay = 1.0f;    ///< game seconds before it takes taps

    // Scene data.
    int _numberOfSwitchToShowUpgradeBarbandTutorial = 0;
    std::vector<TutorialUnit> tutorials;

    // The overlay, bound from its screen.
    engine::Ref<engine::GameObject> canvas;
    engine::Ref<engine::ui::Button> bgButton;
    /// The darkening: its alpha is the darkness, the mask's strips below it the picture.
    engine::Ref<engine::ui::CanvasGroup> maskPanelBg;
    engine::Ref<engine::ui::RectTransform> maskHighlight;
    engine::Ref<engine::ui::Button> confirmBtn;
    engine::Ref<engine::ui::RectTransform> confirmBtnRect;
    engine::Ref<engine::ui::RectTransform> textBoxDialog;
    engine::Ref<engine::ui::Text> tutorialText;
    engine::Ref<engine::ui::Image> discriptionDialogCharachterIamge;
    engine::Ref<engine::ui::RectTransform> handIndicator;
    engine::Ref<engine::ui::Button> skipStepBtn;

    /// Run by the garage each time it opens, with the selected car's record.
    void checkToShowUpgradeBarbandTutorials(const CarData& selectedCarInfo);
    /// Run by the event manager after it has opened the event screen.
    void checkToShowEventTutorials();
    /// Starts the tutorial; `onTutorialDone` is read now and run when it ends. A name the table
    /// lacks is logged and ends the tutorial at once, so its window does not hold the queue.
    void ShowTutorial(TutorialUnitName tutorialUnitName, Action& onTutorialDone);
    /// Moves the event tutorial on; nothing once it is over or when no tutorial runs.
    void NextTutorialStep();

    /// The tutorial between its start and its last step; none otherwise.
    const TutorialUnit* unitInProgress() const { return _inProgress ? _currentTutorialUnit : nullptr; }
    /// The index of the next step to show.
    int currentStepIndex() const { return _currentStepIndex; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    /// Registers the tutorial's queued window: its show starts the tutorial and stores its flag.
    void QueueTutorial(TutorialUnitName name, UIManager::MainMenus place, const char* shownFlag,
                       Action endAction);
    void checkToShowFirstUpgradeTutorial();

    engine::Routine ShowStep();
    void HideAllItems(bool DoneTutorial);
    void showTextBox(const TutorialStep& step);
    void showHighlight(TutorialStep& step);
    void showIndicator(TutorialStep& step);
    void setConfirmBtn(TutorialStep& step);
    void ContinueToNextStep();
    void FadeDarkening(float to, Action done);
    void StopLooks();

    int _currentStepIndex = 0;
    TutorialUnit* _currentTutorialUnit = nullptr;
    bool _inProgress = false;
    Action onEndtutorial;
    engine::RoutineHandle _stepRoutine;
    engine::Tween _maskFade;
    engine::Tween _textPop;
    engine::Tween _highlightShrink;
    engine::Tween _handFade;
    engine::Tween _handSwing;
};
