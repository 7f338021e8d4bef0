// The menu shell's moves, overlay queue, counter routing and menu timers.
#include "menus/UIManager.h"

#include <algorithm>
#include <string>

#include "ads/KelAdsManager.h"
#include "core/AudioManager.h"
#include "driving/level/LevelManager.h"
#include "driving/level/LevelsDataManagers.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Services.h"
#include "events/EventManagar.h"
#include "garage/Shop.h"
#include "menus/TopCanvasController.h"

namespace {

using MainMenus = UIManager::MainMenus;
using OverWindowType = UIManager::OverWindowType;

}  // namespace

// These strings double as analytics timer names, so they must match the literals in Start and
// OnDestroy. Renaming one here alone would split a menu's timer in two.
const char* UIManager::MenuName(MainMenus menu) {
    switch (menu) {
        case MainMenus::Home:
            return "Home";
        case MainMenus::Garage:
            return "Garage";
        case MainMenus::Shop:
            return "Shop";
        case MainMenus::Event:
            return "Event";
        case MainMenus::None:
            break;
    }
    return "None";
}

namespace {

/// Queued windows show popups first, then stories, then tutorials.
int QueueRank(OverWindowType type) {
    // The enum's own values cannot serve as the order: there Toturial is 1 and Story is 2.
    switch (type) {
        case OverWindowType::Popup:
            return 0;
        case OverWindowType::Story:
            return 1;
        case OverWindowType::Toturial:
            return 2;
    }
    return 3;
}

engine::platform::GameAnalyticsService& Analytics() {
    return engine::platform::Services::GameAnalytics();
}

// Called after the current menu has changed on the home, garage and shop moves; does nothing
// without an ads manager.
void RefreshNativeAdPlaces() {
    if (KelAdsManager::Instance) KelAdsManager::Instance->RefreshVisibleNativePlaces();
}

}  // namespace

void UIManager::Awake() {
    // A second shell destroys itself and leaves the first in place. Its _isInstance stays false,
    // which makes Start, OnApplicationPause and OnDestroy skip it.
    if (Instance && Instance.Get() != this) {
        engine().Destroy(gameObject());
        return;
    }
    Instance = this;
    _isInstance = true;
    _OverWindowShowingQueue.clear();
    _IsShowingOverWindows.clear();
    // Home is current from here on, so a window registered for it before Start can already show.
    ChaneCurrnetMenuShowing(MainMenus::Home);
}

void UIManager::Start() {
    if (!_isInstance) return;
    ResetHomeCounters();
    counters._activeNitroViewer.clear();
    counters._activeEmergencyFuelViewer.clear();
    counters._activeRopeBarViewer.clear();
    UpdateResources();
    // Null means that no window closed; the call only lets the queue run.
    UpdateToShowOverWindows(nullptr);
    // All three timers are started once and two paused at once, leaving Home running. Later moves
    // only pause and resume them.
    for (const char* timer : {"Home", "Garage", "Shop"}) Analytics().StartTimer(timer);
    Analytics().PauseTimer("Garage");
    Analytics().PauseTimer("Shop");
    // The move made in Awake left None as the previous menu; from here both read Home.
    _currentMenuShowing = MainMenus::Home;
    _previousMenuShowing = MainMenus::Home;
}

void UIManager::OnApplicationPause(bool paused) {
    if (!_isInstance) return;
    // Only the current menu's timer is touched, as a move has already paused the one it left.
    if (paused)
        Analytics().PauseTimer(MenuName(_currentMenuShowing));
    else
        Analytics().ResumeTimer(MenuName(_currentMenuShowing));
}

void UIManager::OnDestroy() {
    if (!_isInstance) return;
    // The timers are stopped before the check below, so they end even when nothing is reported.
    const auto seconds = [](const char* timer) { return Analytics().StopTimer(timer) / 1000; };
    const auto home = seconds("Home");
    const auto garage = seconds("Garage");
    const auto shop = seconds("Shop");
    if (LevelsDataManagers::Instance) {
        Analytics().DesignEvent("MenuTimer:HomeMenu", static_cast<double>(home));
        Analytics().DesignEvent("MenuTimer:GarageMenu", static_cast<double>(garage));
        // A shop figure of 0 or 1 sends no event, while home and garage are reported whatever
        // their figure.
        if (shop > 1) Analytics().DesignEvent("MenuTimer:Shop", static_cast<double>(shop));
    }
    if (Instance.Get() == this) Instance.Reset();
}

// --- Overlay queue ----------------------------------------------------------------------------

void UIManager::ShowOverView(Action actionView, Action& onCloseOverWidow,
                             Action hideAndDestroyAction, OverWindowType overWindowType,
                             MainMenus place, bool inQeue, int /*perority*/,
                             TopCanvasMode topCanvasMode) {
    // The two lists own the window through shared pointers; a window waiting or showing is in one
    // of them, and leaving it lets the window go.
    auto window =
        std::make_shared<OverWindow>(std::move(actionView), std::move(hideAndDestroyAction),
                                     overWindowType, place, inQeue, topCanvasMode);
    // The release holds the window weakly: the window's own actions lead back to this step, and
    // a window is dropped once it has left both lists.
    onCloseOverWidow = [previous = std::move(onCloseOverWidow),
                        shell = engine::Ref<UIManager>(this),
                        released = std::weak_ptr<OverWindow>(window)] {
        // The caller's own close step runs first, so it has finished before the release can show
        // the next window.
        if (previous) previous();
        // The locked pointer lives until the call returns, so the window survives its removal from
        // the list. If it is already gone, null is passed, and the bar and queue are still brought
        // up to date.
        if (shell) shell->ReleaseWindow(released.lock().get());
    };
    // The window may show within this very call, when nothing else shows and its place fits. That
    // is why the close step is put in the caller's variable first.
    if (inQeue) {
        _OverWindowShowingQueue.push_back(window);
        UpdateToShowOverWindows(nullptr);
        return;
    }
    // An immediate window is not checked against its place. It is listed before its action runs,
    // so an action that closes it straight away finds it in the list.
    SetTopCanvasMode(window->topCanvasMode);
    _IsShowingOverWindows.push_back(window);
    if (window->showAction) window->showAction();
}

void UIManager::UpdateToShowOverWindows(
    const std::shared_ptr<OverWindow>& closedLastActiveOverWindow) {
    if (closedLastActiveOverWindow)
        ReleaseWindow(closedLastActiveOverWindow.get());
    else
        ShowNextWaitingWindow();
}

void UIManager::ReleaseWindow(const OverWindow* closed) {
    const auto found = std::ranges::find_if(_IsShowingOverWindows,
                                            [closed](const auto& w) { return w.get() == closed; });
    // A window closed while still waiting is not in this list and stays in the queue.
    if (closed && found != _IsShowingOverWindows.end()) _IsShowingOverWindows.erase(found);
    // The bar takes the look of the window now on top, so closing a dialog stacked over a popup
    // gives the popup's look back.
    SetTopCanvasMode(_IsShowingOverWindows.empty() ? TopCanvasMode::Full
                                                   : _IsShowingOverWindows.back()->topCanvasMode);
    // Has an effect only once the showing list is empty; closing one of two stacked windows starts
    // nothing.
    ShowNextWaitingWindow();
}

void UIManager::ShowNextWaitingWindow() {
    // Any showing window, queued or immediate, holds the queue back.
    if (!_IsShowingOverWindows.empty() || _OverWindowShowingQueue.empty()) return;
    auto next = _OverWindowShowingQueue.end();
    for (auto it = _OverWindowShowingQueue.begin(); it != _OverWindowShowingQueue.end(); ++it) {
        // Windows for another menu are passed over but keep their position. With Home current and
        // a waiting Home tutorial, Garage popup and any-menu story, the popup is skipped and the
        // story (1) beats the tutorial (2).
        const MainMenus place = (*it)->overWindowPlace;
        if (place != MainMenus::None && place != _currentMenuShowing) continue;
        // The earliest registered window wins within a rank.
        if (next == _OverWindowShowingQueue.end() ||
            QueueRank((*it)->overWindowType) < QueueRank((*next)->overWindowType))
            next = it;
    }
    if (next == _OverWindowShowingQueue.end()) return;
    // A copy of the pointer, because the erase below invalidates the iterator.
    const std::shared_ptr<OverWindow> window = *next;
    _IsShowingOverWindows.push_back(window);
    _OverWindowShowingQueue.erase(next);
    SetTopCanvasMode(window->topCanvasMode);
    // Run last, with both lists settled, because the action may itself register or close windows.
    if (window->showAction) window->showAction();
}

void UIManager::HideAll_IsShowingOverWindows() {
    if (_IsShowingOverWindows.empty()) return;
    // The hide actions may lead back to ReleaseWindow or show a waiting window, both of which
    // change the member list. Looping over a local copy keeps the iteration valid and spares
    // windows that open meanwhile.
    const auto showing = std::move(_IsShowingOverWindows);
    _IsShowingOverWindows.clear();
    for (const auto& window : showing)
        if (window->HideAndDestroyAction) window->HideAndDestroyAction();
}

void UIManager::CallUpdateToShowOverWindowsOnInvoke() {
    // The menu is looked at when the delay ends, not now: after leaving the garage within the 1.5
    // s, garage windows go on waiting.
    Invoke("CallUpdateToShowOverWindowsOnInvoke", kQueueDelayAfterMove,
           [this] { UpdateToShowOverWindows(nullptr); });
}

void UIManager::SetTopCanvasMode(TopCanvasMode mode) {
    if (TopCanvasController::Instance) TopCanvasController::Instance->SetMode(mode);
}

// --- Moves --------------------------------------------------------------------------------------

void UIManager::ChaneCurrnetMenuShowing(MainMenus menu) {
    // The analytics timer of a menu is named after it.
    Analytics().PauseTimer(MenuName(_currentMenuShowing));
    // Pause comes before resume, so a move to the same menu leaves its timer running. Such a move
    // also makes the previous menu equal to the current one.
    Analytics().ResumeTimer(MenuName(menu));
    _previousMenuShowing = _currentMenuShowing;
    _currentMenuShowing = menu;
}

void UIManager::ResetHomeCounters() {
    counters.SetHomeCounters(_coinViewerHomeMenu.Get(), _gemViewerHomeMenu.Get(),
                             _moneyViewerHomeMenu.Get());
}

void UIManager::GoToHomeMenu() {
    if (_garagMenu) _garagMenu->SetActive(false);
    ChaneCurrnetMenuShowing(MainMenus::Home);
    if (LevelManager::Instance)
        LevelManager::Instance->selectLevelTab(LevelManager::Instance->SelectedLevelType, false);
    // The home counters are put back before the update, so that the update reaches them.
    ResetHomeCounters();
    UpdateResources();
    // Unlike the garage and event moves, the queue runs at once, without the delay.
    UpdateToShowOverWindows(nullptr);
    RefreshNativeAdPlaces();
}

void UIManager::GoToGarageMenu() {
    if (_garagMenu) _garagMenu->SetActive(true);
    ChaneCurrnetMenuShowing(MainMenus::Garage);
    UpdateResources();
    RefreshNativeAdPlaces();
    CallUpdateToShowOverWindowsOnInvoke();
}

void UIManager::GoToEventMenu() {
    if (_eventMenu) _eventMenu->SetActive(true);
    ChaneCurrnetMenuShowing(MainMenus::Event);
    UpdateResources();
    CallUpdateToShowOverWindowsOnInvoke();
}

void UIManager::OnCloseLeaderBoard() {
    ResetHomeCounters();
    // The event screen is entered from the home screen only. Its previous menu is not to be
    // trusted: a shop visit from the event screen re-enters the event, which leaves Event there.
    ChaneCurrnetMenuShowing(MainMenus::Home);
    UpdateResources();
}

void UIManager::OpenShop(int categoryIndex) {
    engine::Log::Info("OpenShop 1");
    // With the shop absent or disabled, the call ends before the menu, the timers or the showing
    // windows are touched.
    if (!Shop::Instance || !Shop::Instance->ShopIsEnable) return;
    engine::Log::Info("OpenShop 2");
    // The shop first, so the windows released by the hide open only what may show over it.
    ChaneCurrnetMenuShowing(MainMenus::Shop);
    HideAll_IsShowingOverWindows();
    UpdateResources();
    Shop::Instance->OpenShop(categoryIndex);
    RefreshNativeAdPlaces();
}

void UIManager::OnCloseShop() {
    // The previous menu must be passed by value, since the move overwrites that field. Opened from
    // the garage, the shop closes to current Garage, previous Shop.
    ChaneCurrnetMenuShowing(_previousMenuShowing);
    // Returning to the event needs its own entry step, beyond the change of current menu.
    if (_currentMenuShowing == MainMenus::Event && EventManagar::Instance)
        EventManagar::Instance->OnEnterTheEventClicked();
    UpdateResources();
    RefreshNativeAdPlaces();
}

void UIManager::ShowChangeSpaceAnim() {
    AudioManager::PlaySound(kChangeSpaceSound);
    if (!_changeSpaceAnimationObject) return;
    _changeSpaceAnimationObject->SetActive(true);
    // Ends an earlier countdown, which would hide the object too soon: calls at 0 s and 1 s hide
    // it at 2.6 s.
    StopCoroutine(_changeSpaceRoutine);
    _changeSpaceRoutine = StartCoroutine(HideChangeSpaceAfter(kChangeSpaceSeconds));
}

engine::Routine UIManager::HideChangeSpaceAfter(double seconds) {
    co_await engine::RealSeconds{seconds};
    // Checked again, as the object may have been destroyed during the wait.
    if (_changeSpaceAnimationObject) _changeSpaceAnimationObject->SetActive(false);
}

// --- Counters -----------------------------------------------------------------------------------

void UIManager::UpdateResources() { counters.UpdateResources(); }

// The counter calls pass straight to the lists, with no check of the current menu here.
void UIManager::UpdateResource(ResourceType resourceType) { counters.UpdateResource(resourceType); }

void UIManager::UpdateResourceWithLerp(ResourceType resourceType) {
    counters.UpdateResourceWithLerp(resourceType);
}

void UIManager::HoldResourceDisplayAt(ResourceType resourceType, int fromValue) {
    counters.HoldResourceDisplayAt(resourceType, fromValue);
}

void UIManager::HoldResourceDisplayUntilCollect(ResourceType resourceType) {
    counters.HoldResourceDisplayUntilCollect(resourceType);
}

void UIManager::ClearHeldResourceDisplays() { counters.ClearHeldResourceDisplays(); }

bool UIManager::TryGetActiveResourceViewrPos(ResourceType resourceType, engine::Vector3& pos) {
    return counters.TryGetActiveResourceViewrPos(resourceType, pos);
}

// Gives no sign of a missing counter; callers that must know use TryGetActiveResourceViewrPos.
engine::Vector3 UIManager::GetActiveResourceViewrPos(ResourceType resourceType) {
    return counters.GetActiveResourceViewrPos(resourceType);
}
