// The menu tutorials: their trigger checks, their windows in the overlay queue and their steps.
#include "menus/tutorial/TutorialSystem.h"

#include <memory>
#include <string>

#include "backend/MyGameAnalytics.h"
#include "core/DataManager.h"
#include "driving/level/LevelManager.h"
#include "driving/level/LevelsDataManagers.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/platform/Services.h"
#include "events/EventManagar.h"
#include "events/EventTicketManager.h"
#include "garage/CarsDataManager.h"
#include "garage/GarageManager.h"
#include "menus/UIManager.h"
#include "menus/tutorial/TutorialGeometry.h"
#include "menus/tutorial/TutorialTargets.h"

namespace {

using DataSaving::DataManager;
using MainMenus = UIManager::MainMenus;
namespace geometry = tutorial_geometry;

// Reads as 0 when there is no progress object, which still meets the first-upgrade check's limit
// of 1.
int MissionSwitches() {
    const LevelsDataManagers* progress = LevelsDataManagers::Instance.Get();
    return progress ? progress->missionSwithchs : 0;
}

void Design(const std::string& event) {
    engine::platform::Services::GameAnalytics().DesignEvent(event);
}

// Accepts null, so callers can pass an overlay reference that may be unbound without testing it
// first.
void SetShown(engine::Component* part, bool shown) {
    if (part) part->gameObject().SetActive(shown);
}

}  // namespace

// These names become part of the analytics events and the error log, so changing one here changes
// what is reported.
const char* TutorialUnit::NameOf(TutorialUnitName name) {
    switch (name) {
        case TutorialUnitName::FirstUpgrade: return "FirstUpgrade";
        case TutorialUnitName::UpgradeBarband: return "UpgradeBarband";
        case TutorialUnitName::BuyNitro: return "BuyNitro";
        case TutorialUnitName::EventTutorial: return "EventTutorial";
    }
    return "";
}

void TutorialSystem::Awake() {
    // The first system to wake keeps the place; a later one stops at the top of Start and queues
    // nothing there.
    if (!Instance) Instance = this;
}

void TutorialSystem::OnDestroy() {
    // Only the registered system clears the reference, so destroying a second one leaves the first
    // reachable.
    if (Instance.Get() == this) Instance = nullptr;
}

void TutorialSystem::Start() {
    if (Instance.Get() != this) return;
    // Looked up here because the screen binds only the button. While it is null, setConfirmBtn
    // falls back to the continue button.
    if (confirmBtn) confirmBtnRect = confirmBtn->GetComponent<engine::ui::RectTransform>();
    // An event tutorial left by leaving the menu counts as over.
    if (DataManager::HasData(IS_EVENT_TUTORIAL_SHOWED_KEY))
        DataManager::SaveBoolData(IS_EVENT_TUTORIAL_SHOWED_STEP, true);
    checkToShowFirstUpgradeTutorial();
}

// --- Trigger checks --------------------------------------------------------------------------

void TutorialSystem::QueueTutorial(TutorialUnitName name, UIManager::MainMenus place,
                                   const char* shownFlag, Action endAction) {
    // With no shell nothing is queued and no flag is stored, so a later check can still offer the
    // tutorial.
    UIManager* shell = UIManager::Instance.Get();
    if (!shell) return;
    // The window's close variable: the shell appends its release, the show hands it over.
    auto close = std::make_shared<Action>(std::move(endAction));
    // The show can run long after this call, when the menu may be gone, hence the reference tested
    // inside the lambda. The lambda also shares ownership of `close`, which keeps that function
    // alive until the show reads it.
    const engine::Ref<TutorialSystem> self(this);
    shell->ShowOverView(
        [self, name, close, shownFlag] {
            if (!self) return;
            // The flag is stored once the tutorial has started, not when it ends: one left midway
            // is not offered again, while one still waiting in the queue is.
            self->ShowTutorial(name, *close);
            DataManager::SaveBoolData(shownFlag, true);
        },
        *close, nullptr, UIManager::OverWindowType::Toturial, place, true, 0, TopCanvasMode::Full);
}

void TutorialSystem::checkToShowFirstUpgradeTutorial() {
    const LevelManager* levels = LevelManager::Instance.Get();
    // One mission switch still passes and two do not. The null test has to stay ahead of the read
    // of SelectedLevelType, which relies on the short circuit.
    if (MissionSwitches() > 1 || DataManager::HasData(IS_FIRST_TUTORIAL_SHOWED_KEY) || !levels ||
        levels->SelectedLevelType != LevelType::mission ||
        DataManager::LoadIntData(GarageManager::LAST_CAR_ID_USED_IN_TAXI_KEY, false, 0) != 0)
        return;
    QueueTutorial(TutorialUnitName::FirstUpgrade, MainMenus::None, IS_FIRST_TUTORIAL_SHOWED_KEY, {});
}

void TutorialSystem::checkToShowUpgradeBarbandTutorials(const CarData& selectedCarInfo) {
    // Without the records no car has a rope-bar level yet.
    const CarsDataManager* cars = CarsDataManager::Instance.Get();
    const int ropeBarLevel =
        cars ? cars->getCarSptialSelctedUpgradTypeLevel(kRopeBarCarId, UpgradeType::Barband) : 0;
    // The count must match exactly, unlike the first-upgrade check's upper limit: with 5 in the
    // table the tutorial is offered at 5 switches, but not at 4 or 6. It also needs car 6 selected
    // with its rope bar still at level 0.
    if (MissionSwitches() != _numberOfSwitchToShowUpgradeBarbandTutorial ||
        DataManager::HasData(IS_FIRST_UPGRADE_BARBAND_TUTORIAL_SHOWED_KEY) ||
        selectedCarInfo.CID != kRopeBarCarId || ropeBarLevel != 0)
        return;
    QueueTutorial(TutorialUnitName::UpgradeBarband, MainMenus::Garage,
                  IS_FIRST_UPGRADE_BARBAND_TUTORIAL_SHOWED_KEY, {});
}

void TutorialSystem::checkToShowEventTutorials() {
    EventManagar* events = EventManagar::Instance.Get();
    EventTicketManager* tickets = EventTicketManager::Instance.Get();
    // Offered only while the event is active and the player has no ticket available. Both managers
    // are tested before they are used further along the condition.
    if (DataManager::HasData(IS_EVENT_TUTORIAL_SHOWED_KEY) || !events || !tickets ||
        events->GetCurrentStatus(events->currentEventsInfo.status) != EventStatus::Active ||
        tickets->GetAvailableTicketType() != EventTicket::None)
        return;
    // The end action stores the step flag, after which NextTutorialStep ignores the event flow's
    // calls.
    QueueTutorial(TutorialUnitName::EventTutorial, MainMenus::Event, IS_EVENT_TUTORIAL_SHOWED_KEY,
                  [] { DataManager::SaveBoolData(IS_EVENT_TUTORIAL_SHOWED_STEP, true); });
}

// --- Running a tutorial ----------------------------------------------------------------------

void TutorialSystem::ShowTutorial(TutorialUnitName tutorialUnitName, Action& onTutorialDone) {
    // Clears what an earlier tutorial left on the overlay. The animations stop first, or they
    // would go on driving parts that are hidden here; the darkening is switched off directly,
    // without a fade.
    StopLooks();
    SetShown(maskHighlight.Get(), false);
    SetShown(textBoxDialog.Get(), false);
    SetShown(handIndicator.Get(), false);
    SetShown(maskPanelBg.Get(), false);
    TutorialUnit* unit = nullptr;
    for (TutorialUnit& candidate : tutorials)
        if (candidate.tutorialUnitName == tutorialUnitName) {
            unit = &candidate;
            break;
        }
    if (!unit) {
        engine::Log::Error("TutorialSystem: Not found tutorial with name : " +
                           std::string(TutorialUnit::NameOf(tutorialUnitName)) + " in array");
        // Ended at once: its window would otherwise hold the queue for the rest of the scene.
        const Action done = onTutorialDone;
        if (done) done();
        return;
    }
    // Points into `tutorials`, and the button listeners hold references to its steps, so that
    // vector must not be changed while a tutorial runs.
    _currentTutorialUnit = unit;
    _inProgress = true;
    // A copy, taken after the shell has added its release to the function. ShowStep runs it once,
    // when the steps are used up.
    onEndtutorial = onTutorialDone;
    if (canvas) canvas->SetActive(true);
    SetShown(bgButton.Get(), true);
    // Reset before the routine starts, since ShowStep reads the index to choose its step.
    _currentStepIndex = 0;
    ContinueToNextStep();
}

void TutorialSystem::NextTutorialStep() {
    if (DataManager::HasData(IS_EVENT_TUTORIAL_SHOWED_STEP) || !_inProgress) return;
    // In the event tutorial a tap leaves the press handler attached, so it is removed here before
    // the next step begins.
    if (confirmBtn) confirmBtn->onClick().RemoveAllListeners();
    ContinueToNextStep();
}

void TutorialSystem::ContinueToNextStep() {
    // Keeps at most one step routine alive. The index moves on only after a step has been shown,
    // so a call during the start delay of step 2 begins step 2 again and does not skip to step 3.
    if (_stepRoutine.IsRunning()) StopCoroutine(_stepRoutine);
    _stepRoutine = StartCoroutine(ShowStep());
}

// One run shows one step; the run that finds the index past the last step ends the tutorial. With
// two steps, the runs at 0 and 1 show them and the run at 2 finishes. A tutorial without steps
// finishes on its first run.
engine::Routine TutorialSystem::ShowStep() {
    const std::string unitName = TutorialUnit::NameOf(_currentTutorialUnit->tutorialUnitName);
    const int index = _currentStepIndex;
    if (index < static_cast<int>(_currentTutorialUnit->steps.size())) {
        // A reference, not a copy: the controls found below are stored in the step, and the button
        // listeners go on using it after this routine has ended.
        TutorialStep& step = _currentTutorialUnit->steps[static_cast<std::size_t>(index)];
        // Removes the previous step before the delay, so its buttons cannot be pressed while this
        // one waits. The canvas stays on because more is to come.
        HideAllItems(false);
        co_await engine::Seconds{step.stepStartDelay};
        showTextBox(step);
        showHighlight(step);
        showIndicator(step);
        setConfirmBtn(step);
        // With one mission switch, the first step of FirstUpgrade is sent as
        // "Tutorial:FirstUpgrade:step 0 showed:1".
        Design("Tutorial:" + unitName + ":step " + std::to_string(index) +
               " showed:" + std::to_string(MissionSwitches()));
        AppMetricaActivator::ReportTutorialEvent(unitName, index);
        ++_currentStepIndex;
        co_return;
    }
    HideAllItems(true);
    Design("Tutorial:" + unitName + ":Done:" + std::to_string(MissionSwitches()));
    // Cleared before the end action runs, since that action may start another tutorial, which sets
    // it again.
    _inProgress = false;
    // This routine ends here: a tutorial the end action starts must not stop it midway.
    _stepRoutine = {};
    // Moved out and cleared before the call: if the end action starts another tutorial, that one
    // stores its own end action in the member, and clearing it afterwards would lose it.
    const Action done = std::move(onEndtutorial);
    onEndtutorial = nullptr;
    if (done) done();
}

// --- The step's looks ------------------------------------------------------------------------

void TutorialSystem::StopLooks() {
    // The hand's swing loops without end, so killing it here is what stops it.
    for (engine::Tween* tween : {&_maskFade, &_textPop, &_highlightShrink, &_handFade, &_handSwing})
        tween->Kill();
    // The name must match the one setConfirmBtn passes to Invoke. A call left pending would open
    // the next step's press area before its own delay is over.
    CancelInvoke("press area");
}

// Everything but the darkening disappears at once. The background button is not touched and stays
// as ShowTutorial left it, between steps too.
void TutorialSystem::HideAllItems(bool DoneTutorial) {
    StopLooks();
    SetShown(maskHighlight.Get(), false);
    SetShown(textBoxDialog.Get(), false);
    SetShown(handIndicator.Get(), false);
    // Nothing to press until the next step sets it up.
    SetShown(confirmBtn.Get(), false);
    SetShown(skipStepBtn.Get(), false);
    // The canvas goes off only when the tutorial is done, and only after the fade, which would
    // otherwise be cut short. If the darkening is already hidden, this runs immediately.
    FadeDarkening(0.0f, [this, DoneTutorial] {
        SetShown(maskPanelBg.Get(), false);
        if (DoneTutorial && canvas) canvas->SetActive(false);
    });
}

void TutorialSystem::FadeDarkening(float to, Action done) {
    _maskFade.Kill();
    // Nothing visible to fade, so the completion runs now; without this, a last step with no
    // darkening would leave the canvas on.
    if (!maskPanelBg || !maskPanelBg->gameObject().activeSelf()) {
        if (done) done();
        return;
    }
    engine::ui::CanvasGroup& mask = *maskPanelBg;
    _maskFade = engine::Tweens::To(
                    this, [&mask] { return mask.alpha(); }, [&mask](float a) { mask.SetAlpha(a); },
                    to, kLookSeconds)
                    .SetEase(engine::Ease::InOutQuad);
    if (done) _maskFade.OnComplete(std::move(done));
}

void TutorialSystem::showTextBox(const TutorialStep& step) {
    if (!textBoxDialog) return;
    if (!step.hasDescription) {
        SetShown(textBoxDialog.Get(), false);
        return;
    }
    SetShown(textBoxDialog.Get(), true);
    if (discriptionDialogCharachterIamge)
        discriptionDialogCharachterIamge->SetSprite(step.descriptionCharachter);
    textBoxDialog->SetAnchoredPosition(step.descriptionAncherPos);
    if (tutorialText) tutorialText->SetText(step.description);
    engine::Transform& box = textBoxDialog->transform();
    // Shrunk to nothing at once because the pop waits first: the box stays invisible for 0.3
    // seconds and reaches full size at 0.6.
    box.SetLocalScale({0, 0, 1});
    _textPop = engine::Tweens::Scale(box, 1.0f, kLookSeconds)
                   .SetDelay(kLookSeconds)
                   .SetEase(engine::Ease::InOutBack);
}

void TutorialSystem::showHighlight(TutorialStep& step) {
    // Looked up only while the step has no control, and kept in the step once found. FindRect
    // ignores hidden controls, so the target must be on screen by the time the start delay ends.
    if (!step.targetHighlightMask && step.FindHighlightWithName)
        step.targetHighlightMask = tutorial_targets::FindRect(engine(), step.targetHighlightName);
    if (maskPanelBg) {
        // Shown before the fade is requested, because FadeDarkening skips a hidden darkening. The
        // alpha then runs from 0 to 0.7 in 0.3 seconds.
        SetShown(maskPanelBg.Get(), step.hasBlackBg);
        if (step.hasBlackBg) {
            maskPanelBg->SetAlpha(0.0f);
            FadeDarkening(kDarkening, {});
        }
    }
    if (!maskHighlight) return;
    engine::ui::RectTransform* control = step.targetHighlightMask.Get();
    // The darkening is already set up at this point, so a step without a target still darkens,
    // with the highlight hidden.
    if (!control) {
        engine::Log::Warning("TutorialSystem: Not found targetHighlightMask with name : [" +
                             step.targetHighlightName + "]");
        SetShown(maskHighlight.Get(), false);
        return;
    }
    SetShown(maskHighlight.Get(), true);
    // Measured in the space of the highlight's own parent, since that is what its anchored
    // position refers to; the step's margins are then added.
    const geometry::Area area = geometry::Grown(
        tutorial_targets::AreaIn(*control, *maskHighlight->parentRect()), step.targetHighlightOffset);
    maskHighlight->SetSizeDelta(area.size);
    maskHighlight->SetAnchoredPosition(area.position);
    engine::Transform& highlight = maskHighlight->transform();
    // Starts at seven times its size: around a 100 by 40 area the hole opens at 700 by 280 and
    // closes in to 100 by 40 in 0.3 seconds, the mask following the scaled rect.
    highlight.SetLocalScale({kHighlightFromScale, kHighlightFromScale, 1});
    _highlightShrink =
        engine::Tweens::Scale(highlight, 1.0f, kLookSeconds).SetEase(engine::Ease::InOutQuad);
}

void TutorialSystem::showIndicator(TutorialStep& step) {
    if (!handIndicator) return;
    if (!step.showIndicator) {
        SetShown(handIndicator.Get(), false);
        return;
    }
    // The same lookup as in setConfirmBtn. This one runs first, so a button found for the hand is
    // already in the step when the press area is set up.
    if (!step.targetButton && step.FindTargetBtnWithName)
        step.targetButton = tutorial_targets::FindButton(engine(), step.targetButtonNameForFind);
    engine::ui::Button* button = step.targetButton.Get();
    // Only the hand is given up; the step goes on, and setConfirmBtn offers the continue button if
    // it finds no target either.
    if (!button) {
        engine::Log::Error("TutorialSystem: Not found targetButton with name : [" +
                           step.targetButtonNameForFind + "]");
        SetShown(handIndicator.Get(), false);
        return;
    }
    SetShown(handIndicator.Get(), true);
    const geometry::Hand hand = geometry::HandBeside(
        tutorial_targets::AreaIn(*button->GetComponent<engine::ui::RectTransform>(),
                                 *handIndicator->parentRect()),
        step.targetBtnOffset, step.indicatorRelativePosition);
    engine::Transform& place = handIndicator->transform();
    place.SetLocalRotation(hand.rotation);
    handIndicator->SetAnchoredPosition(hand.position);
    if (auto* picture = handIndicator->GetComponent<engine::ui::Image>()) {
        // Made transparent at once because the fade waits 0.6 seconds; the hand is fully visible
        // at 0.9. Its swing starts at 0.1, so it is already moving when it appears.
        engine::render::Color c = picture->color();
        c.a = 0.0f;
        picture->SetColor(c);
        _handFade = engine::Tweens::To(
                        this, [picture] { return picture->color().a; },
                        [picture](float a) {
                            engine::render::Color faded = picture->color();
                            faded.a = a;
                            picture->SetColor(faded);
                        },
                        1.0f, kLookSeconds)
                        .SetDelay(kHandFadeDelay)
                        .SetEase(engine::Ease::InOutQuad);
    }
    engine::ui::RectTransform& rect = *handIndicator;
    // Swings between its resting place and swingTo, one second each way, until StopLooks kills it.
    // The point travels as a Vector3 whose z stays 0, and only x and y are written back.
    _handSwing = engine::Tweens::To(
                     this, [&rect] { return engine::Vector3{rect.anchoredPosition().x, rect.anchoredPosition().y, 0}; },
                     [&rect](engine::Vector3 at) { rect.SetAnchoredPosition({at.x, at.y}); },
                     engine::Vector3{hand.swingTo.x, hand.swingTo.y, 0}, kHandSwingSeconds)
                     .SetDelay(kHandSwingDelay)
                     .SetEase(engine::Ease::InOutSine)
                     .SetLoops(-1, engine::LoopType::Yoyo);
}

void TutorialSystem::setConfirmBtn(TutorialStep& step) {
    if (!step.targetButton && step.FindTargetBtnWithName)
        step.targetButton = tutorial_targets::FindButton(engine(), step.targetButtonNameForFind);
    engine::ui::Button* target = step.targetButton.Get();
    const bool isEvent = _currentTutorialUnit->tutorialUnitName == TutorialUnitName::EventTutorial;
    // Each step ends up with one of two ways forward. With a target, the press area lies over the
    // real button and passes the tap on; without one, the continue button moves the step on.
    if (!target || !confirmBtn || !confirmBtnRect) {
        SetShown(confirmBtn.Get(), false);
        SetShown(skipStepBtn.Get(), true);
        if (!skipStepBtn) return;
        // Cleared first so that one tap cannot also run the handler of an earlier step.
        skipStepBtn->onClick().RemoveAllListeners();
        // Runs the step's actions and then advances, in the event tutorial as well: this path has
        // no event exception.
        skipStepBtn->onClick().AddListener([this, &step] {
            for (const Action& action : step.moreAction) action();
            skipStepBtn->onClick().RemoveAllListeners();
            ContinueToNextStep();
        });
        return;
    }
    SetShown(skipStepBtn.Get(), false);
    SetShown(confirmBtn.Get(), true);
    // The press area takes the target's place and size in its own parent's space, grown by the
    // same margins the hand uses.
    const geometry::Area area = geometry::Grown(
        tutorial_targets::AreaIn(*target->GetComponent<engine::ui::RectTransform>(),
                                 *confirmBtnRect->parentRect()),
        step.targetBtnOffset);
    confirmBtnRect->SetSizeDelta(area.size);
    confirmBtnRect->SetAnchoredPosition(area.position);
    // Usable a moment after it shows, so a tap meant for the step before cannot press it.
    engine::Transform& press = confirmBtn->transform();
    press.SetLocalScale({0, 0, 1});
    Invoke("press area", kPressAreaDelay, [&press] { press.SetLocalScale({1, 1, 1}); });
    confirmBtn->onClick().RemoveAllListeners();
    // Held as a reference that can be tested, because the button may be gone by the time of the
    // tap; the step's own actions still run then.
    const engine::Ref<engine::ui::Button> real(target);
    // The real button reacts first, then the step's actions run, and only then does the tutorial
    // move on. In the event tutorial the handler stays attached, so further taps press the real
    // button again until NextTutorialStep removes it.
    confirmBtn->onClick().AddListener([this, &step, real, isEvent] {
        if (real) real->onClick().Invoke();
        for (const Action& action : step.moreAction) action();
        // The event tutorial moves on only when the event flow says so.
        if (isEvent) return;
        confirmBtn->onClick().RemoveAllListeners();
        ContinueToNextStep();
    });
}
