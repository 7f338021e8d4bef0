// The main-menu scene as the game builds it, over the boot scene's root object with its save
// layer and level data, after the shell's first frame; windows registered with the shell the
// way popups, stories and tutorials do; and the reward popup and icons of the scene's factory.
#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "core/DataManager.h"
#include "core/GameManager.h"
#include "driving/level/LevelsDataManagers.h"
#include "engine/platform/Services.h"
#include "menus/CollectedResourcePopupMenu.h"
#include "menus/MainMenuScene.h"
#include "menus/ResourceCollectingMainMenu.h"
#include "menus/TopCanvasController.h"
#include "menus/UIManager.h"
#include "menus/UIPopupManager.h"
#include "menus/tutorial/TutorialSystem.h"
#include "tests/menus/MenuFixture.h"
#include "tests/support/FirstTimeWindows.h"

namespace menu_test {

class MenuSceneTest : public MenuTest {
protected:
    using MainMenus = UIManager::MainMenus;
    using Type = UIManager::OverWindowType;

    /// One registered window. `close` is the caller's close variable that the shell extends with
    /// its release; a window with a hide action releases when hidden, as popups do.
    struct Window {
        std::string name;
        UIManager::Action close;
        bool hidden = false;
        void Close() const {
            if (close) close();
        }
    };

    /// A player who has seen the first-upgrade tutorial and the boosters' unlock dialogs unless
    /// `firstTutorialSeen` is false: a new player's menu shows them first, over everything a
    /// test registers.
    explicit MenuSceneTest(bool firstTutorialSeen = true) {
        auto service = std::make_unique<engine::platform::RecordingGameAnalytics>();
        analytics = service.get();
        analytics->Initialize();
        engine::platform::Services::SetGameAnalytics(std::move(service));
        auto& root = engine().CreateObject("GameManager");
        root.AddComponent<DataSaving::DataManager>();
        root.AddComponent<LevelsDataManagers>();
        wallet = &root.AddComponent<GameManager>();
        if (firstTutorialSeen) test_support::MarkFirstTimeWindowsSeen();
        wallet->selectedLevel = std::make_shared<MissionLevel>();
        main_menu::Build(engine());
        shell = UIManager::Instance.Get();
        popups = UIPopupManager::Instance.Get();
        engine().AdvanceFrames(1);
    }
    ~MenuSceneTest() override { engine::platform::Services::SetGameAnalytics(nullptr); }

    std::shared_ptr<Window> Register(std::string name, Type type, MainMenus place, bool queued,
                                     TopCanvasMode mode = TopCanvasMode::Full,
                                     bool hideable = true) {
        auto window = std::make_shared<Window>(Window{std::move(name), nullptr});
        windows.push_back(window);
        UIManager::Action hide;
        if (hideable)
            hide = [window] {
                window->hidden = true;
                window->Close();
            };
        shell->ShowOverView([this, window] { shown.push_back(window->name); }, window->close,
                            std::move(hide), type, place, queued, 0, mode);
        return window;
    }
    /// Closes the window shown last.
    void CloseLastShown() {
        const std::string last = shown.back();
        for (const auto& window : windows)
            if (window->name == last) return window->Close();
    }
    TopCanvasMode BarMode() const { return TopCanvasController::Instance->currentMode(); }

    engine::platform::RecordingGameAnalytics* analytics = nullptr;
    GameManager* wallet = nullptr;
    UIManager* shell = nullptr;
    UIPopupManager* popups = nullptr;
    std::vector<std::shared_ptr<Window>> windows;
    /// The windows' names in the order their show actions ran.
    std::vector<std::string> shown;
};

/// The menu over a wallet of 1 000 coins, 40 gems and no money.
class MainMenuTest : public MenuSceneTest {
protected:
    MainMenuTest() {
        wallet->Coins = 1000;
        wallet->Gems = 40;
        wallet->Money = 0;
        shell->UpdateResources();
        opened = Registered();
    }
    /// Opens a reward popup through the factory (`show` calls one of its reward popups) and
    /// returns it.
    template <typename Show>
    CollectedResourcePopupMenu& OpenThroughFactory(Show show) {
        show(*popups);
        ++opened;
        const auto open =
            popups->gameObject().GetComponentsInChildren<CollectedResourcePopupMenu>();
        if (open.empty()) throw std::runtime_error("the factory opened no reward popup");
        return *open.back();
    }
    /// The windows opened through the factory that the shell has released since.
    int Released() const { return opened - Registered(); }
    ResourceViewer& Counter(ResourceType type) { return *shell->counters.ActiveViewer(type); }
    std::string Shown(ResourceType type) { return Counter(type)._resourceViwerTxt->text(); }
    engine::Transform& TopBar() { return popups->_TopMenuCanvas->transform(); }
    /// The reward effects in flight under the top bar.
    std::vector<ResourceCollectingMainMenu*> Effects() {
        std::vector<ResourceCollectingMainMenu*> found;
        for (engine::Transform* child : TopBar().children())
            if (auto* effect = child->gameObject().GetComponent<ResourceCollectingMainMenu>())
                found.push_back(effect);
        return found;
    }

private:
    int Registered() const {
        return static_cast<int>(shell->showingWindows().size() + shell->waitingWindows().size());
    }
    int opened = 0;
};

}  // namespace menu_test
