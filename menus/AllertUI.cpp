// Toast and loading-box timing.
#include "menus/AllertUI.h"

#include "engine/core/Engine.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "menus/MenuTemplates.h"

// Puts the overlay into a scene and runs its toast and loading box. The static calls pass through
// the shared instance, which Awake sets, and do nothing while there is none. Toast and box each
// keep a flag and one coroutine handle; a new request stops the pending coroutine first, so an old
// timer cannot hide newer content.
AllertUI& AllertUI::AddToScene(engine::Engine& engine) {
    // From its builder rather than the registry, so a scene needs only the screens loaded.
    return *engine.Instantiate(engine::Template{kTemplateName, &BuildAllertUI})
                .GetComponent<AllertUI>();
}

void AllertUI::ShowAllert(std::string_view text, float dispalyTime) {
    if (instance) instance->showAllert(text, dispalyTime);
}

void AllertUI::ShowMiniLoading(std::string_view miniloadingMessage) {
    if (instance) instance->showMiniDialog(miniloadingMessage);
}

void AllertUI::HideMiniLoading() {
    if (instance) instance->hideMiniDialog();
}

void AllertUI::SetHintTestUser(std::string_view hint) {
    if (!instance || !instance->testHintUser) return;
    instance->testHintUser->gameObject().SetActive(true);
    instance->testHintUser->SetText(std::string(hint));
}

void AllertUI::Awake() {
    instance = this;
    if (_allertMessage)
        _allertMessageAnimator = _allertMessage->GetComponent<engine::render::Animator>();
    if (_miniLoading) _miniDialogAnimator = _miniLoading->GetComponent<engine::render::Animator>();
}

void AllertUI::OnDestroy() {
    // A newer overlay may already have taken the place, and the older one's end must not clear it.
    if (instance.Get() == this) instance.Reset();
}

void AllertUI::showAllert(std::string_view text, float dispalyTime) {
    _isShowingMessage = true;
    // A 3-second toast replaced after 2 seconds would otherwise hide its successor 1 second later.
    StopCoroutine(_showAlertRoutine);
    // Off and on again, so a toast replacing another (or one still hiding) pops in afresh.
    _allertMessage->SetActive(false);
    _allertMessage->SetActive(true);
    if (_allertMessageAnimator) _allertMessageAnimator->SetTrigger("Show");
    _allertMessageTxt->SetText(std::string(text));
    // The box is fitted to the new text at once, so this must follow SetText.
    if (auto* box = _allertMessage->GetComponent<engine::ui::RectTransform>())
        engine::ui::LayoutRebuilder::ForceRebuildLayoutImmediate(*box);
    _showAlertRoutine = StartCoroutine(HideAllertAfter(dispalyTime));
}

engine::Routine AllertUI::HideAllertAfter(float dispalyTime) {
    co_await engine::RealSeconds{dispalyTime};
    if (!_isShowingMessage) co_return;
    // The flag drops when hiding begins, not when the object goes off: a 2-second toast ends at
    // 2.0 and is switched off at about 2.2, leaving time for the hide animation.
    _isShowingMessage = false;
    if (_allertMessageAnimator) _allertMessageAnimator->SetTrigger("Hide");
    co_await engine::RealSeconds{kToastHideSeconds};
    _allertMessage->SetActive(false);
}

void AllertUI::showMiniDialog(std::string_view miniloadingMessage) {
    // A box still switching off from an earlier hide stays up for this request.
    StopCoroutine(_miniLoadingSwitchOff);
    // A box already up only changes its text. One that is still hiding has its flag cleared, so it
    // gets the trigger again.
    if (!_isShowingMiniLoading && _miniDialogAnimator) _miniDialogAnimator->SetTrigger("Show");
    _isShowingMiniLoading = true;
    _miniLoading_text->SetText(std::string(miniloadingMessage));
    _miniLoading->SetActive(true);
}

void AllertUI::hideMiniDialog() {
    // Requests are not counted: one hide closes the box however many shows came before, and
    // further hides do nothing.
    if (!_isShowingMiniLoading) return;
    StopCoroutine(_miniLoadingSwitchOff);
    _isShowingMiniLoading = false;
    if (_miniDialogAnimator) _miniDialogAnimator->SetTrigger("Hide");
    _miniLoadingSwitchOff = StartCoroutine(SwitchOffMiniLoadingAfter(kMiniLoadingHideSeconds));
}

engine::Routine AllertUI::SwitchOffMiniLoadingAfter(double seconds) {
    co_await engine::RealSeconds{seconds};
    _miniLoading->SetActive(false);
}
