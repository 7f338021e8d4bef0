// The main-menu scene as the game builds it, over the boot scene's root object with its save
// layer and level data, after the shell's first frame; and windows registered with the shell
// the way popups, stories and tutorials do.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/DataManager.h"
#include "core/GameManager.h"
#include "driving/level/LevelsDataManagers.h"
#include "engine/platform/Services.h"
#include "menus/MainMenuScene.h"
#include "menus/TopCanvasController.h"
#include "menus/UIManager.h"
#include "menus/UIPopupManager.h"
#include "tests/menus/MenuFixture.h"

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

    MenuSceneTest() {
        auto service = std::make_unique<engine::platform::RecordingGameAnalytics>();
        analytics = service.get();
        analytics->Initialize();
        engine::platform::Services::SetGameAnalytics(std::move(service));
        auto& root = engine().CreateObject("GameManager");
        root.AddComponent<DataSaving::DataManager>();
        root.AddComponent<LevelsDataManagers>();
        wallet = &root.AddComponent<GameManager>();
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

}  // namespace menu_test
