// One in-level consumable button.
#include "driving/hud/ConsumableItemUIGamePlay.h"

#include <algorithm>
#include <string>

#include "driving/hud/UIManagerLevel.h"
#include "driving/run/ConsumableHandlerGameplay.h"
#include "engine/core/GameObject.h"
#include "engine/time/Clock.h"
#include "menus/widgets/GrayscaleUI.h"

namespace {

// Draws one consumable button from the state in its ConsumableInfoGamePlay and acts on clicks.
// Init must come first: it keeps a pointer to the info, which therefore has to outlive its use
// here, and hooks up the click. UpdateItemUI then switches the parts on or off for the state;
// parts that are not set are skipped. In the loading state it also starts the Loading coroutine,
// which later writes the next state back into the shared info and redraws.
void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

}  // namespace

void ConsumableItemUIGamePlay::Init(ConsumableInfoGamePlay& info) {
    consumableInfo = &info;
    _itemBtn = GetComponent<engine::ui::Button>();
    if (_itemBtn) {
        // Clearing first keeps a repeated Init from making one click count twice.
        _itemBtn->onClick().RemoveAllListeners();
        _itemBtn->onClick().AddListener([this] { OnClickItem(); });
    }
    grayscaleSystemUI = GetComponent<GrayscaleUI>();
    // The bar goes off before the redraw, because a redraw in the OnLoading state turns it on
    // again.
    ShowLoadingBar(false);
    UpdateItemUI(info);
}

void ConsumableItemUIGamePlay::UpdateItemUI(const ConsumableInfoGamePlay& info) {
    using enum ConsumableItemState;
    // A count change leaves the other parts as they are, so it returns before HideAll wipes the
    // current look.
    if (info.state == OnlyCount) {
        ShowCount(info);
        return;
    }
    // Starting from everything off means each case lists only what it shows. The grey tint and the
    // loading bar are not reset here, so they persist until something sets them.
    HideAll();
    switch (info.state) {
        case Hide:
            Show(_conumableItem, false);
            break;
        case OnlyCanShow:
            ShowBase();
            Show(_unPresedBtn, true);
            ShowCount(info);
            Show(_lockedImg, true);
            break;
        case WaitToStart:
            ShowBase();
            Show(_unPresedDownBtn, true);
            ShowCount(info);
            SetGrey(false);
            break;
        case ReadyToUse:
            ShowBase();
            Show(_unPresedBtn, true);
            ShowCount(info);
            SetGrey(false);
            break;
        case Disable:
        case OnProgress:
        case OnLoading:
            ShowBase();
            Show(_peresedBtn, true);
            ShowCount(info);
            SetGrey(true);
            if (info.state == OnProgress) {
                Show(_ProgressBar, true);
                // Progress starts full; later shares arrive through FollowProgress.
                UpdateProggresBar(1.0f);
            }
            if (info.state == OnLoading) {
                ShowLoadingBar(true);
                // A redraw while loading restarts the wait from its full length; stopping the old
                // coroutine keeps two from driving the same bar.
                if (LoadingBar.IsRunning()) StopCoroutine(LoadingBar);
                LoadingBar = StartCoroutine(Loading());
            }
            break;
        case Unclickable:
            Show(_conumableItem, true);
            Show(_unPresedBtn, true);
            break;
        case ZeroCount:
            ShowBase();
            Show(_ZeroCountBg, true);
            ShowCount(info);
            SetGrey(true);
            break;
        case OnlyCount:
            break;
    }
    // The cover follows the allowance in every shown state.
    Show(_unClickableBg, info.state != Hide && !AllowToUse);
}

void ConsumableItemUIGamePlay::HideAll() {
    // The button's own object stays on: switching it off would stop a running reload.
    for (const auto* part : {&_backgroundImg, &_lockedImg, &_backgroundOfItms,
                             &_peresedBtn, &_unPresedBtn, &_unPresedDownBtn, &_ZeroCountBg,
                             &_ProgressBar})
        Show(*part, false);
    if (_allCounts) _allCounts->gameObject().SetActive(false);
}

void ConsumableItemUIGamePlay::ShowBase() {
    Show(_conumableItem, true);
    Show(_backgroundImg, true);
    Show(_backgroundOfItms, true);
}

void ConsumableItemUIGamePlay::ShowCount(const ConsumableInfoGamePlay& info) {
    if (!_allCounts) return;
    _allCounts->gameObject().SetActive(true);
    _allCounts->SetText(std::to_string(info.AllCounts));
}

void ConsumableItemUIGamePlay::SetGrey(bool on) {
    if (grayscaleSystemUI) grayscaleSystemUI->ApplyGrayscale(on);
}

void ConsumableItemUIGamePlay::ShowLoadingBar(bool show) { Show(_loadingBar, show); }

void ConsumableItemUIGamePlay::UpdateProggresBar(float proggres) {
    if (!_progressFillImage) return;
    // The fill is set by its upper anchor: a share of 0.25 puts it at a quarter of the parent's
    // height, and shares outside 0 to 1 are clamped.
    _progressFillImage->SetAnchorMax({1.0f, std::clamp(proggres, 0.0f, 1.0f)});
}

void ConsumableItemUIGamePlay::FollowProgress(engine::Event<float>& progress) {
    _progress = progress.Subscribe([this](float share) { UpdateProggresBar(share); });
}

// The allowance is remembered even before Init or while the item is hidden, and the next full
// redraw applies it to the cover.
void ConsumableItemUIGamePlay::setAllowForCanUse(bool allow) {
    AllowToUse = allow;
    if (consumableInfo && consumableInfo->state != ConsumableItemState::Hide)
        Show(_unClickableBg, !allow);
}

// With no stock left a click opens the purchase popup, and when ready it uses the item; in other
// states it does nothing.
void ConsumableItemUIGamePlay::OnClickItem() {
    if (!consumableInfo) return;
    if (consumableInfo->state == ConsumableItemState::ZeroCount) {
        if (UIManagerLevel::Instance) UIManagerLevel::Instance->ShowAllConsumablePopup();
    } else if (consumableInfo->state == ConsumableItemState::ReadyToUse) {
        if (ConsumableHandlerGameplay::Instance)
            ConsumableHandlerGameplay::Instance->ApplyConsumableItem(*consumableInfo);
    }
}

// Counts the load time down in fixed steps and widens the bar by the share elapsed. With 4 seconds
// to load and widths from 0 to 100, 3 seconds left gives 100 * (4 - 3) / 4 = 25. A load time of
// zero skips the loop, and with it the division.
engine::Routine ConsumableItemUIGamePlay::Loading() {
    const float timeOfLoad = static_cast<float>(consumableInfo->timeOfLoad);
    float t = timeOfLoad;
    while (t > 0.0f) {
        t -= engine::Time::fixedDeltaTime();
        if (_loadingBarFillImg)
            _loadingBarFillImg->SetSizeWithCurrentAnchors(
                engine::ui::Axis::Horizontal,
                _minWidthFill + (_maxWidthFill - _minWidthFill) * (timeOfLoad - t) / timeOfLoad);
        co_await engine::NextFixedStep{};
    }
    // The new state goes in before the redraw, which reads it; with no uses left in this level the
    // button offers buying instead.
    consumableInfo->state = consumableInfo->CanUseInLevelCounts <= 0
                                ? ConsumableItemState::ZeroCount
                                : ConsumableItemState::ReadyToUse;
    UpdateItemUI(*consumableInfo);
    // Neither HideAll nor the redraw for these two states touches the loading bar, so it has to be
    // hidden here.
    ShowLoadingBar(false);
}
