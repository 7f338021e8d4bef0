// The boot sequence, the boot load with its progress and minimum time, later loads and the
// loading screen's dialogs.
#include "core/SceneLoader.h"

#include <cmath>
#include <cstdio>
#include <random>

#include "backend/AbTestManagment.h"
#include "backend/AccountManager.h"
#include "backend/MyGameAnalytics.h"
#include "core/DebugCanvas.h"
#include "core/GameManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Services.h"
#include "engine/time/Clock.h"
#include "menus/SceneLoaderMiniDialogPopup.h"

using AB_TestSystem::AbTestManagment;

namespace {

/// The share of the bar the scene load itself fills, after the first value.
constexpr float kLoadShare = 0.7f;

// Parts the scene does not supply are null and skipped, so callers can list them all without
// checks. The overload below switches the whole object that owns the component, not the component
// alone.
void SetShown(engine::GameObject* part, bool shown) {
    if (part) part->SetActive(shown);
}

void SetShown(engine::Component* part, bool shown) {
    if (part) part->gameObject().SetActive(shown);
}

}  // namespace

// --- Lifecycle ---------------------------------------------------------------------------------

void SceneLoader::Awake() {
    // The first loader stays registered while it lives; a later one does not replace it.
    if (!Instance) Instance = this;
    _activePopups.clear();
}

void SceneLoader::Start() {
    ShowFirstProgress();
    if (_version_txt) {
        _version_txt->SetText("v : " + engine::platform::Services::Device().AppVersion());
        SetShown(_version_txt.Get(), true);
    }
    PickHelpText();
}

void SceneLoader::OnDisable() {
    // A dialog may already have been closed and destroyed, which leaves its reference empty, so
    // each is tested before destroying.
    for (const engine::Ref<engine::GameObject>& popup : _activePopups)
        if (popup) engine().Destroy(*popup);
    _activePopups.clear();
}

void SceneLoader::OnDestroy() {
    // Only the registered loader clears the reference; destroying another one must leave it in
    // place.
    if (Instance.Get() == this) Instance.Reset();
}

void SceneLoader::Log(std::string_view msg) const {
    if (!canLog) return;
    engine::Log::Info(msg);
    DebugCanvas::AddTxt(msg);
}

// --- Texts of the loading screen ---------------------------------------------------------------

std::string SceneLoader::FirstProgressText(float firstValue) {
    // The number's plain form: 30, not 30.000002 (the float's full digits).
    char number[32];
    std::snprintf(number, sizeof number, "%.7g", static_cast<double>(firstValue * 100.0f));
    return std::string(number) + " %";
}

std::string SceneLoader::ProgressText(float shown) {
    // Rounds instead of truncating, so 0.3 + 0.35 shows 65% even when the float sum lands just
    // below 0.65.
    return std::to_string(static_cast<int>(std::lround(shown * 100.0f))) + "%";
}

void SceneLoader::ShowFirstProgress() {
    if (_loadingSlider) _loadingSlider->SetValue(_firstValueToLoadProgress);
    if (_loadingText) _loadingText->SetText(FirstProgressText(_firstValueToLoadProgress));
}

void SceneLoader::PickHelpText() {
    // The empty list must be ruled out before size() - 1 is taken, since that would wrap around.
    if (!_helpNote_txt || _listOfHelpTexts.empty()) return;
    static std::mt19937 random{std::random_device{}()};
    std::uniform_int_distribution<std::size_t> pick(0, _listOfHelpTexts.size() - 1);
    _helpNote_txt->SetText(_listOfHelpTexts[pick(random)]);
}

void SceneLoader::UpdateUserIdText() {
    if (!_userID_txt) return;
    // A missing account manager is treated like a missing server account, so both cases hide the
    // text.
    const int userId = AccountManager::Instance ? AccountManager::Instance->user_id()
                                                : kNoServerAccountUserId;
    const bool hasAccount = userId != kNoServerAccountUserId;
    if (hasAccount) _userID_txt->SetText("ID : " + std::to_string(userId));
    SetShown(_userID_txt.Get(), hasAccount);
}

void SceneLoader::HideLoadingScreen() {
    SetShown(_canvasLoading.Get(), false);
    SetShown(_levelsLoadig.Get(), false);
    SetShown(_splashLoading.Get(), false);
    SetShown(_loadingSlider.Get(), false);
    SetShown(_version_txt.Get(), false);
    SetShown(_userID_txt.Get(), false);
}

// --- Boot --------------------------------------------------------------------------------------

void SceneLoader::InitToLoadFirst(std::string_view sceneName) {
    Log("InitToLoadFirst()");
    // Kept for BootLoad, which runs only after the data sync and the health check have called
    // back.
    _selectedSceneNameToLoad = sceneName;
    // Comes before the sync and the analytics start because both look up these components through
    // their static instances.
    EnsureAnalyticsComponents();
    if (AccountManager::Instance)
        Log("user id is " + std::to_string(AccountManager::Instance->user_id()));
    StartBootSync();
    if (MyGameAnalytics::instance) {
        MyGameAnalytics::instance->Initialize();
        Log("MyGameAnalytics.instance.Initialize();");
    }
}

void SceneLoader::EnsureAnalyticsComponents() {
    // The analytics service is the platform's, not a component: the host is the root object.
    GameManager* root = GameManager::Instance.Get();
    if (!root) {
        engine::Log::Error("SceneLoader: no root object to host the analytics components");
        return;
    }
    engine::GameObject& host = root->gameObject();
    // The search also finds a component that exists but has not registered its instance, so no
    // second one is added.
    if (!MyGameAnalytics::instance && !engine().FindObjectOfType<MyGameAnalytics>(true))
        host.AddComponent<MyGameAnalytics>();
    if (!AbTestManagment::Instance && !engine().FindObjectOfType<AbTestManagment>(true))
        host.AddComponent<AbTestManagment>();
}

void SceneLoader::StartBootSync() {
    // The callbacks below can run after this loader is gone, so they hold a reference and test it
    // before use.
    engine::Ref<SceneLoader> self(this);
    AbTestManagment* ab = AbTestManagment::Instance.Get();
    const auto sync = [self] {
        if (!self) return;
        self->Log("AbTestManagment ready for backend sync");
        if (!AccountManager::Instance) {
            self->OnBootSyncDone(false);
            return;
        }
        // Success and failure both continue the boot through OnBootSyncDone and differ only in the
        // flag.
        AccountManager::Instance->SendData([self] { if (self) self->OnBootSyncDone(true); },
                                           [self] { if (self) self->OnBootSyncDone(false); });
    };
    // Without an A/B manager there is no configuration to wait for, so the sync starts at once.
    if (!ab) {
        sync();
        return;
    }
    // Set before PrepareConfigReady so that an assignment change from then on finds its handler. A
    // resync only sends the data again; it does not repeat the boot steps.
    ab->SetConfigResyncHandler([self] {
        if (!self || !AccountManager::Instance) return;
        self->Log("AB config resync after assignment change");
        AccountManager::Instance->SendData(
            [self] { if (self) self->Log("AB config resync OK"); },
            [self] {
                // Not tied to the loader still existing: the A/B manager has to learn of the
                // failure either way.
                if (AbTestManagment::Instance) AbTestManagment::Instance->NotifyBackendConfigApplyFailed();
                if (self) self->Log("AB config resync failed");
            });
    });
    ab->PrepareConfigReady(sync);
}

void SceneLoader::OnBootSyncDone(bool sent) {
    AbTestManagment* ab = AbTestManagment::Instance.Get();
    if (sent) {
        // The analytics identity is bound only after a successful send, using the user id the
        // account manager holds at that point.
        if (MyGameAnalytics::instance && AccountManager::Instance)
            MyGameAnalytics::instance->BindAnalyticsUserIdentity(AccountManager::Instance->user_id());
        if (ab) ab->RebindPersistedAssignmentOwner();
    } else if (ab) {
        // No network or a server failure never stops the boot: only the A/B manager hears of it.
        ab->NotifyBackendConfigApplyFailed();
    }
    // Reached after success and failure alike; the scene load starts from the health check's
    // callback, not from here.
    RunStartupChecks();
    UpdateUserIdText();
}

void SceneLoader::RunStartupChecks() {
    if (!GameManager::Instance) return;
    engine::Ref<SceneLoader> self(this);
    GameManager::Instance->CheckGameHealth([self] {
        if (self) self->LoadSceneOnLunchApp();
    });
}

void SceneLoader::LoadSceneOnLunchApp() {
    // Guards against the health check calling back more than once, which would load the first
    // scene twice.
    if (_bootLoadStarted) return;
    _bootLoadStarted = true;
    StartCoroutine(BootLoad());
}

// Fills the bar from the first value by the load's share: with a first value of 0.3, half the load
// shows 0.3 + 0.7 × 0.5 = 0.65 and the finished load shows 1.0. The main menu event follows, and
// the screen then stays up until the minimum time has passed.
engine::Routine SceneLoader::BootLoad() {
    const float first = _firstValueToLoadProgress;
    ShowFirstProgress();
    // Gives the first progress value a frame on screen before the load begins.
    co_await engine::NextFrame{};
    _load = engine().LoadSceneAsync(_selectedSceneNameToLoad);
    if (!_load) {
        engine::Log::Error("SceneLoader: the first scene \"" + _selectedSceneNameToLoad +
                           "\" is not in the game; the boot stops on the loading screen");
        co_return;
    }
    double elapsed = 0.0;
    float share = 0.0f;
    while (_load->progress() < 1.0f) {
        share = kLoadShare * _load->progress();
        if (_loadingText) _loadingText->SetText(ProgressText(first + share));
        if (_loadingSlider) _loadingSlider->SetValue(first + share);
        co_await engine::NextFrame{};
        // Unscaled time keeps the count running even when the game's time scale is zero.
        elapsed += engine::Time::unscaledDeltaTime();
    }
    // The loop ends as soon as progress reaches 1 without drawing it, so the final value is worked
    // out and shown here.
    share = kLoadShare * _load->progress();
    elapsed += engine::Time::unscaledDeltaTime();
    co_await engine::NextFrame{};
    if (_loadingText) _loadingText->SetText(ProgressText(first + share));
    if (_loadingSlider) _loadingSlider->SetValue(first + share);
    // Raised while the loading screen still covers the menu, so listeners can do their work before
    // it is seen.
    RaiseMainMenuLoadIfMenu();
    // A load that ends 2 seconds short of the minimum waits those 2 seconds; a longer one waits
    // only the short hide delay. Real time is used, so a paused game does not hold the screen.
    co_await engine::RealSeconds{elapsed > kBootMinimumSeconds ? kHideDelaySeconds
                                                               : kBootMinimumSeconds - elapsed};
    HideLoadingScreen();
}

// --- Later loads -------------------------------------------------------------------------------

void SceneLoader::InitToLoadScene(std::string_view sceneName, bool isEvent) {
    // Must be set before the coroutine starts, as LaterLoad and the menu check read the name from
    // this field.
    _selectedSceneNameToLoad = sceneName;
    SetShown(_canvasLoading.Get(), true);
    SetShown(_pleaseWaitGameobject.Get(), true);
    PickHelpText();
    SetShown(_levelsLoadig.Get(), true);
    // Only a return to the menu sends the account data first; other scenes, or a game without an
    // account manager, load directly.
    if (sceneName != kMainMenuScene || !AccountManager::Instance) {
        StartCoroutine(LaterLoad(isEvent));
        return;
    }
    // The menu loads whether or not the changed data reached the server.
    engine::Ref<SceneLoader> self(this);
    const auto load = [self, isEvent] {
        if (self) self->StartCoroutine(self->LaterLoad(isEvent));
    };
    // The same callback serves success and failure, so a failed send still opens the menu.
    AccountManager::Instance->SendData(load, load);
}

// Unlike the boot load, this one shows no progress and has no minimum time; once the scene is
// ready, only the hide delay remains.
engine::Routine SceneLoader::LaterLoad(bool isEvent) {
    co_await engine::NextFrame{};
    _load = engine().LoadSceneAsync(_selectedSceneNameToLoad);
    if (!_load) {
        engine::Log::Error("SceneLoader: no scene \"" + _selectedSceneNameToLoad + "\" to load");
        co_return;
    }
    while (_load->progress() < 1.0f) co_await engine::NextFrame{};
    // Created only after the load has finished, so that it is not added while the previous scene
    // may still be going away.
    if (isEvent && eventSceneModifierTemplate) engine().Instantiate(eventSceneModifierTemplate);
    RaiseMainMenuLoadIfMenu();
    co_await engine::RealSeconds{kHideDelaySeconds};
    HideLoadingScreen();
}

void SceneLoader::RaiseMainMenuLoadIfMenu() {
    // Compares the requested name, so both kinds of load raise the event for the menu and for no
    // other scene.
    if (_selectedSceneNameToLoad == kMainMenuScene) onMainMenuLoad.Invoke();
}

// --- Start-up dialogs --------------------------------------------------------------------------

void SceneLoader::ShowPopUpLoading(std::string_view title, std::string_view desc,
                                   std::string_view okBtnText,
                                   std::function<void()> onConfirmBtnClick,
                                   std::function<void()> onCloseItemsClick, bool allowDismiss) {
    engine::Log::Info("Show popup loading");
    // Both are dereferenced below, and without them the dialog is not shown and neither callback
    // is run.
    if (!dialogTemplate || !_canvasLoading) {
        engine::Log::Error("SceneLoader: no dialog template to show \"" + std::string(title) + "\"");
        return;
    }
    engine::GameObject& dialog = engine().Instantiate(dialogTemplate, &_canvasLoading->transform());
    // Remembered so that OnDisable can destroy dialogs still open when the loader is switched off.
    _activePopups.emplace_back(&dialog);
    // The template must carry a SceneLoaderMiniDialogPopup on its root object, as the result is
    // used without a check.
    dialog.GetComponent<SceneLoaderMiniDialogPopup>()->Show(title, desc, okBtnText,
                                                            std::move(onConfirmBtnClick),
                                                            std::move(onCloseItemsClick),
                                                            allowDismiss);
}
