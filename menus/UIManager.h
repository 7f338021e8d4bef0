// The main-menu shell: which menu shows (home, garage, shop, event), the moves between them, the
// counters each menu routes to, the analytics time of each menu, and the one overlay queue
// through which every popup, story window and menu tutorial reaches the screen, one at a time.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Vector.h"
#include "menus/ResourceType.h"
#include "menus/ResourceViewerLists.h"
#include "menus/TopCanvasMode.h"

class UIManager : public engine::Component {
public:
    using Action = std::function<void()>;

    /// The shell of the loaded main menu; absent in every other scene.
    static inline engine::Ref<UIManager> Instance;

    static constexpr double kQueueDelayAfterMove = 1.5;  ///< game seconds
    static constexpr double kChangeSpaceSeconds = 1.6;   ///< real seconds
    static constexpr const char* kChangeSpaceSound = "Open_Garage";

    /// The menus of the main-menu shell; as a window's place, None means any menu.
    enum class MainMenus { None = 0, Home = 1, Garage = 2, Shop = 3, Event = 4 };
    /// The enumeration name ("Home", "None").
    static const char* MenuName(MainMenus menu);

    /// One registered window: what shows it, what hides it, where and how it may show.
    struct OverWindow {
        enum class OverWindowType { Popup = 0, Toturial = 1, Story = 2 };

        OverWindow(Action show, Action hide, OverWindowType type, MainMenus place, bool queued,
                   TopCanvasMode mode)
            : showAction(std::move(show)),
              HideAndDestroyAction(std::move(hide)),
              overWindowPlace(place),
              overWindowType(type),
              InQeue(queued),
              topCanvasMode(mode) {}

        Action showAction;            ///< may be empty
        Action HideAndDestroyAction;  ///< may be empty (menu tutorials register none)
        MainMenus overWindowPlace;    ///< None: any menu
        OverWindowType overWindowType;
        bool InQeue;
        TopCanvasMode topCanvasMode;
    };
    using OverWindowType = OverWindow::OverWindowType;

    // Scene data.
    engine::Ref<engine::GameObject> _garagMenu;
    engine::Ref<engine::GameObject> _eventMenu;
    engine::Ref<engine::GameObject> _changeSpaceAnimationObject;
    engine::Ref<ResourceViewer> _coinViewerHomeMenu;
    engine::Ref<ResourceViewer> _gemViewerHomeMenu;
    engine::Ref<ResourceViewer> _moneyViewerHomeMenu;

    /// The counters on screen per resource. The consumable popup fills the nitro, emergency fuel
    /// and rope bar lists while it is open.
    ResourceViewerLists counters;

    MainMenus CurrentMenuShowing() const { return _currentMenuShowing; }
    MainMenus previousMenuShowing() const { return _previousMenuShowing; }

    /// Registers a window. A release step is appended to `onCloseOverWidow`; the caller hands
    /// what that variable holds when its show action runs to whatever it shows, as its close
    /// notification. A queued window waits for its turn and its menu; an immediate one shows at
    /// once over whatever shows. `perority` has no effect.
    void ShowOverView(Action actionView, Action& onCloseOverWidow, Action hideAndDestroyAction,
                      OverWindowType overWindowType, MainMenus place, bool inQeue, int perority,
                      TopCanvasMode topCanvasMode);
    /// Releases a closed window (none: nothing to release) and shows the next waiting window
    /// when nothing shows.
    void UpdateToShowOverWindows(const std::shared_ptr<OverWindow>& closedLastActiveOverWindow);
    /// Hides every showing window; waiting windows stay.
    void HideAll_IsShowingOverWindows();

    void GoToHomeMenu();
    void GoToGarageMenu();
    void GoToEventMenu();
    void OnCloseLeaderBoard();
    /// Opens the shop on a category (0 is the first), when the shop is enabled.
    virtual void OpenShop(int categoryIndex);
    void OnCloseShop();
    /// The screen transition: its sound and its object for 1.6 s of real time.
    void ShowChangeSpaceAnim();

    /// What the home screen's switch counter counts, shown at once.
    void OpenMisstionSwitchPopup();
    /// What the home screen's adventure-record counter counts, shown at once.
    void OpenAdventureRecordPopup();

    // Counter routing (see ResourceViewerLists).
    virtual void UpdateResources();
    virtual void UpdateResource(ResourceType resourceType);
    virtual void UpdateResourceWithLerp(ResourceType resourceType);
    virtual void HoldResourceDisplayAt(ResourceType resourceType, int fromValue);
    virtual void HoldResourceDisplayUntilCollect(ResourceType resourceType);
    virtual void ClearHeldResourceDisplays();
    /// The active counter's icon in screen pixels; false with the zero vector when the menu
    /// shows no counter of the resource.
    virtual bool TryGetActiveResourceViewrPos(ResourceType resourceType, engine::Vector3& pos);
    virtual engine::Vector3 GetActiveResourceViewrPos(ResourceType resourceType);

    const std::vector<std::shared_ptr<OverWindow>>& waitingWindows() const {
        return _OverWindowShowingQueue;
    }
    const std::vector<std::shared_ptr<OverWindow>>& showingWindows() const {
        return _IsShowingOverWindows;
    }

    void Awake() override;
    void Start() override;
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;

private:
    void ChaneCurrnetMenuShowing(MainMenus menu);
    /// The release of a window: `closed` leaves the showing list (nothing when it is gone or no
    /// longer there), the bar takes the look of what still shows, and the queue runs.
    void ReleaseWindow(const OverWindow* closed);
    void ShowNextWaitingWindow();
    void CallUpdateToShowOverWindowsOnInvoke();
    void ResetHomeCounters();
    void SetTopCanvasMode(TopCanvasMode mode);
    engine::Routine HideChangeSpaceAfter(double seconds);

    MainMenus _currentMenuShowing = MainMenus::None;
    MainMenus _previousMenuShowing = MainMenus::None;
    std::vector<std::shared_ptr<OverWindow>> _OverWindowShowingQueue;
    std::vector<std::shared_ptr<OverWindow>> _IsShowingOverWindows;
    engine::RoutineHandle _changeSpaceRoutine;
    bool _isInstance = false;
};
