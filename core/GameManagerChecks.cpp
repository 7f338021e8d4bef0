// The root object's start-up checks (ban, region, version policy) and the store pages.
#include <memory>
#include <string>
#include <utility>

#include "backend/GoftinoWebView.h"
#include "core/DataManager.h"
#include "core/GameManager.h"
#include "core/KelPublicTools.h"
#include "core/SceneLoader.h"
#include "core/StoreIdentity.h"
#include "core/Texts.h"
#include "core/VersionPolicy.h"
#include "engine/core/Log.h"
#include "engine/platform/Services.h"
#include "engine/time/Clock.h"

using DataSaving::DataManager;
using engine::platform::Services;

namespace {

// Passing is counted: CheckGameHealth loads this number, and CheckRegion and CheckVersion each
// take one off through callResponseOK, either at once or later from a dialog's answer. At zero the
// stored action runs. The ban test is not counted, because it returns before both checks. Adding a
// third check means raising this number, or the action would run with one check still open.
constexpr int kStartupCheckCount = 2;  // the region check and the version check

// With no scene loader only the error is logged and neither callback runs, so a check that waits
// for this dialog's answer stays unpassed.
void ShowStartupDialog(TextKey title, TextKey text, TextKey button, std::function<void()> onConfirm,
                       std::function<void()> onClose, bool allowDismiss) {
    if (!SceneLoader::Instance) {
        engine::Log::Error("GameManager: no scene loader to show the start-up dialog \"" +
                           Texts::Get(title) + "\"");
        return;
    }
    SceneLoader::Instance->ShowPopUpLoading(Texts::Get(title), Texts::Get(text), Texts::Get(button),
                                            std::move(onConfirm), std::move(onClose), allowDismiss);
}

/// The boot stays on the loading screen for good: nothing behind the dialog moves.
void FreezeGame() { engine::Time::SetTimeScale(0.0f); }

}  // namespace

// CheckVersion reads the member set here, so this must run before CheckGameHealth; with an empty
// text the version check passes straight away.
void GameManager::setGameVersionSetting(std::string_view gameVersionJson) {
    _versionsSetingInServer = gameVersionJson;
    DataManager::SaveStringData(VERSION_SETTING_IN_KEY, _versionsSetingInServer, false);
}

void GameManager::CheckGameHealth(std::function<void()> onRecponceOK) {
    Log("CheckGameHealth");
    onResponseOK = std::move(onRecponceOK);
    // Set before the checks start, since both can pass synchronously: the count then goes 2, 1, 0
    // and the completion action runs before this function returns.
    countOfCheckHelthForOkResponse = kStartupCheckCount;
    // This path leaves the count at 2 and starts neither check, so the completion action does not
    // run.
    if (IsBan) {
        const auto openSupport = [] {
            if (GoftinoWebView::Instance) GoftinoWebView::Instance->OpenSupportPage();
        };
        ShowStartupDialog("ban_title", "ban_text", "ban_support", openSupport, nullptr, true);
        FreezeGame();
        return;
    }
    CheckRegion();
    CheckVersion();
}

void GameManager::CheckRegion() {
    if (KelTools::KelPublicTools::CheckTimeZoneIsIran()) {
        callResponseOK();
        return;
    }
    // OK and the close answer the same notice: whichever comes first passes the check.
    const std::function<void()> pass = PassCheckOnce();
    ShowStartupDialog("region_title", "region_text", "region_ok", pass, pass, true);
}

void GameManager::CheckVersion() {
    if (_versionsSetingInServer.empty()) {
        callResponseOK();
        return;
    }
    const std::string version = Services::Device().AppVersion();
    const VersionPolicy::Decision decision =
        VersionPolicy::Decide(_versionsSetingInServer, StoreIdentity::StoreSign, version,
                              [this](std::string_view line) { Log(line); });
    switch (decision.status) {
        case updateNeedStatus::NeedNot:
            if (decision.fromEntry) Log(" Update : need not");
            callResponseOK();
            break;
        case updateNeedStatus::NeedUpdate:
            ShowUpdateDialog(false);
            Log(" Update : need Update");
            break;
        case updateNeedStatus::NeedForceUpdate:
            // Nothing on this path passes the check, so the count cannot reach 0.
            ShowUpdateDialog(true);
            if (decision.fromEntry) Log(" Update : need Force Update");
            break;
    }
}

void GameManager::ShowUpdateDialog(bool forced) {
    engine::Ref<GameManager> self(this);
    auto openPage = [self] {
        if (self) self->OpenUpdatePage();
    };
    if (forced) {
        ShowStartupDialog("update_title", "update_forced_text", "update_forced_button", openPage,
                          nullptr, false);
        FreezeGame();
    } else {
        // Confirming only opens the page; the check is passed by the close action.
        ShowStartupDialog("update_title", "update_offered_text", "update_offered_button", openPage,
                          PassCheckOnce(), true);
    }
}

std::function<void()> GameManager::PassCheckOnce() {
    engine::Ref<GameManager> self(this);
    // Copies of the returned function share this one flag. If the region notice reports both OK
    // and close, the count drops from 2 to 1 once; a flag per copy would take it to 0 and skip
    // past a pending version check.
    auto answered = std::make_shared<bool>(false);
    return [self, answered] {
        if (*answered || !self) return;
        *answered = true;
        self->callResponseOK();
    };
}

void GameManager::callResponseOK() {
    // A call after the last pass, or before any run has set the count, changes nothing, so the
    // count never goes negative.
    if (countOfCheckHelthForOkResponse <= 0) return;
    if (--countOfCheckHelthForOkResponse > 0) return;
    // Taken out first: the boot load it starts may run the checks again.
    const std::function<void()> done = std::exchange(onResponseOK, nullptr);
    if (done) done();
}

std::string GameManager::GetUpdatePageUrl() const { return StoreIdentity::AppPageUrl(); }

void GameManager::OpenUpdatePage() const {
    const std::string url = GetUpdatePageUrl();
    if (url.empty()) {
        engine::Log::Error("Update page URL is not configured for store: " +
                           std::string(StoreIdentity::NameOf(StoreIdentity::GetStoreName())));
        return;
    }
    Services::Links().Open(url);
}

void GameManager::GoRateToStore() const {
    const std::string url = StoreIdentity::CommentPageUrl();
    // An empty URL short-circuits, so Open is not called with it; the log line covers both a
    // missing URL and an Open that returns false.
    if (url.empty() || !Services::Links().Open(url))
        engine::Log::Info("bazaar or myket nasb nist!");
}
