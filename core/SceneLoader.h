// The scene loader: the boot of the game (A/B wait, first sync, start-up checks, the first scene
// behind the loading screen) and every later scene change, with the loading screen's dialogs and
// the restart in place when the account changes. It lives in the root object's tree, so its
// canvas covers the change from any scene to any other.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Templates.h"
#include "engine/time/Routine.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace engine {
class SceneLoad;
}

class SceneLoader : public engine::Component {
public:
    static inline engine::Ref<SceneLoader> Instance;

    /// The template of the scene loader with its loading screen.
    static constexpr const char* kTemplateName = "SceneLoader";
    static constexpr std::string_view kMainMenuScene = "MainMenu";
    /// The user id of a player without a server account.
    static constexpr int kNoServerAccountUserId = 12;
    /// The boot keeps its loading screen up at least this long from the start of the load.
    static constexpr double kBootMinimumSeconds = 2.0;
    /// How long the loading screen stays after a load that took longer, and after later loads.
    static constexpr double kHideDelaySeconds = 0.2;

    /// Raised each time the main menu has finished loading.
    engine::Event<> onMainMenuLoad;

    // Template data: the parts of the loading screen.
    engine::Ref<engine::ui::Text> _loadingText;
    engine::Ref<engine::ui::Slider> _loadingSlider;
    engine::Ref<engine::ui::Text> _version_txt;
    engine::Ref<engine::ui::Text> _userID_txt;
    engine::Ref<engine::ui::Text> _helpNote_txt;
    std::vector<std::string> _listOfHelpTexts;
    engine::Ref<engine::GameObject> _pleaseWaitGameobject;
    engine::Ref<engine::GameObject> _splashLoading;
    engine::Ref<engine::GameObject> _levelsLoadig;
    engine::Ref<engine::GameObject> _canvasLoading;
    /// The start-up dialog, created under the loading canvas.
    engine::Template dialogTemplate;
    /// Created after an event level has loaded; carries the event's changes to the level.
    engine::Template eventSceneModifierTemplate;

    float _firstValueToLoadProgress = 0.3f;
    std::string _selectedSceneNameToLoad = std::string(kMainMenuScene);
    /// The start-up dialogs shown so far.
    std::vector<engine::Ref<engine::GameObject>> _activePopups;
    bool canLog = false;

    void Awake() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

    /// The boot entry, called once by the root object on its first frame.
    void InitToLoadFirst(std::string_view sceneName);
    /// Every later scene change; the main menu is loaded after the changed data is sent.
    void InitToLoadScene(std::string_view sceneName, bool isEvent);
    /// Starts the boot load of the selected scene at once, without the sync and the checks.
    void LoadSceneOnLunchApp();

    /// A dialog on the loading screen. The confirmation runs its action and the dialog stays;
    /// closing runs the close action and removes it; without `allowDismiss` it cannot be closed.
    void ShowPopUpLoading(std::string_view title, std::string_view desc,
                          std::string_view okBtnText, std::function<void()> onConfirmBtnClick,
                          std::function<void()> onCloseItemsClick, bool allowDismiss);

    /// Restarts the game in place: ends the analytics session, destroys the root object with
    /// every manager under it and the self-creating service objects, and boots again.
    static void ReloadGame();

    /// The percentage text of the boot load: "30 %" at the first value, then whole numbers.
    static std::string FirstProgressText(float firstValue);
    static std::string ProgressText(float shown);

    /// Writes to the engine log and the in-game log when canLog is set.
    void Log(std::string_view msg) const;

private:
    void EnsureAnalyticsComponents();
    void StartBootSync();
    void OnBootSyncDone(bool sent);
    void RunStartupChecks();
    void UpdateUserIdText();
    void ShowFirstProgress();
    void PickHelpText();
    void HideLoadingScreen();
    engine::Routine BootLoad();
    engine::Routine LaterLoad(bool isEvent);
    void RaiseMainMenuLoadIfMenu();

    bool _bootLoadStarted = false;
    std::shared_ptr<const engine::SceneLoad> _load;
};
