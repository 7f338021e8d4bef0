// The main menu's objects. The home, garage and event screens are places in
// data/ui/screens/main-menu.json that their own screens fill; until then they show empty.
#include "menus/MainMenuScene.h"

#include "driving/hud/StoryScreens.h"
#include "driving/level/StoryManager.h"
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "garage/GarageManager.h"
#include "menus/AllertUI.h"
#include "menus/DialogIcons.h"
#include "menus/MenuScreens.h"
#include "menus/MenuTemplates.h"
#include "menus/ResourceViewer.h"
#include "menus/TopCanvasController.h"
#include "menus/UIManager.h"
#include "menus/UIPopupManager.h"

namespace main_menu {
namespace {

namespace ui = engine::ui;

// Under the popups, which stay under the top bar (its counters read over a dialog's dim).
constexpr int kMenuSortOrder = 0;
constexpr int kPopupSortOrder = 100;
/// Half the menu camera's height in world units.
constexpr float kCameraSize = 5.0f;

engine::GameObject& Canvas(engine::Engine& engine, const char* name, int sortOrder) {
    engine::GameObject& root = engine.CreateObject(name);
    root.AddComponent<ui::RectTransform>();
    root.AddComponent<ui::Canvas>().SetSortOrder(sortOrder);
    root.AddComponent<ui::CanvasScaler>();
    return root;
}

/// The bar's counter of a resource; the bar has one for coins, gems and money.
ResourceViewer* CounterOf(engine::GameObject& bar, ResourceType type) {
    for (ResourceViewer* viewer : bar.GetComponentsInChildren<ResourceViewer>(true))
        if (viewer->_resourceType == type) return viewer;
    return nullptr;
}

}  // namespace

void Register(engine::Engine& engine) { engine.sceneRegistry().Register(kSceneName, &Build); }

void Build(engine::Engine& engine) {
    AllertUI::AddToScene(engine);
    engine::GameObject& cameraObject = engine.CreateObject("Main Camera");
    auto& camera = cameraObject.AddComponent<engine::render::Camera>();
    camera.SetProjection(engine::render::Projection::Orthographic);
    camera.SetOrthographicSize(kCameraSize);
    engine.CreateObject("EventSystem").AddComponent<ui::EventSystem>();

    engine::GameObject& bar = engine.Instantiate(TopCanvasController::kTemplateName);

    engine::GameObject& menu = Canvas(engine, "Main Menu", kMenuSortOrder);
    auto& shell = menu.AddComponent<UIManager>();
    menu_screens::Build(menu, menu_screens::kMainMenu, MainMenuSlots(), shell);
    shell._coinViewerHomeMenu = CounterOf(bar, ResourceType::Coin);
    shell._gemViewerHomeMenu = CounterOf(bar, ResourceType::Gem);
    shell._moneyViewerHomeMenu = CounterOf(bar, ResourceType::Money);

    auto& popups = Canvas(engine, "Popups", kPopupSortOrder).AddComponent<UIPopupManager>();
    popups._dialogMenuSprite = dialog_icons::Get();
    popups._TopMenuCanvas = &bar;

    // The garage with its car records and showroom.
    engine.CreateObject("Garage Manager").AddComponent<GarageManager>();

    // The next mission's story, which the level menu queues through the shell.
    story_screens::AddMainMenuWindow(engine);
    engine.CreateObject("Story manager").AddComponent<StoryManager>();
}

}  // namespace main_menu

const ScreenSlots<UIManager>& MainMenuSlots() {
    using Slots = ScreenSlots<UIManager>;
    static const Slots slots({
        Slots::Bind("garage", &UIManager::_garagMenu),
        Slots::Bind("event", &UIManager::_eventMenu),
        Slots::Bind("change_space", &UIManager::_changeSpaceAnimationObject),
    });
    return slots;
}
