// The main menu's objects. The home, garage and event screens are places in
// data/ui/screens/main-menu.json that their own screens fill; the event place shows empty until
// its screen exists.
#include "menus/MainMenuScene.h"

#include "core/SceneSoundManagers.h"
#include "driving/hud/StoryScreens.h"
#include "driving/level/StoryManager.h"
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "garage/ConsumablesManager.h"
#include "garage/DriverManager.h"
#include "garage/GarageManager.h"
#include "garage/WheelRingsHub.h"
#include "garage/screen/GarageScreen.h"
#include "garage/screen/UIGarageMenu.h"
#include "menus/AllertUI.h"
#include "menus/DialogIcons.h"
#include "menus/MenuScreens.h"
#include "menus/MenuTemplates.h"
#include "menus/ResourceViewer.h"
#include "menus/TopCanvasController.h"
#include "menus/UIManager.h"
#include "menus/UIPopupManager.h"
#include "menus/home/HomeScreen.h"
#include "menus/home/Plate.h"
#include "menus/tutorial/TutorialScreen.h"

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

/// The bar's name plate shows the local player.
void AddPlate(engine::GameObject& bar) {
    engine::Transform* plate = bar.transform().Find("Panel/Plate");
    if (!plate) return;
    auto& shown = plate->gameObject().AddComponent<Plate>();
    shown.plateNameTxt = plate->Find("Name")->gameObject().GetComponent<ui::Text>();
    shown.plateCodeTxt = plate->Find("Code")->gameObject().GetComponent<ui::Text>();
    shown.RefreshFromLocalAccount();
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
    // Made first so it wakes first: the menu's screens play their sounds through it.
    SceneSoundManagers::Add(engine, SceneSoundManagers::SceneKind::MainMenu);
    engine::GameObject& cameraObject = engine.CreateObject("Main Camera");
    auto& camera = cameraObject.AddComponent<engine::render::Camera>();
    camera.SetProjection(engine::render::Projection::Orthographic);
    camera.SetOrthographicSize(kCameraSize);
    engine.CreateObject("EventSystem").AddComponent<ui::EventSystem>();

    engine::GameObject& bar = engine.Instantiate(TopCanvasController::kTemplateName);
    AddPlate(bar);

    engine::GameObject& menu = Canvas(engine, "Main Menu", kMenuSortOrder);
    auto& shell = menu.AddComponent<UIManager>();
    const BuiltSlots places =
        menu_screens::Build(menu, menu_screens::kMainMenu, MainMenuSlots(), shell);
    UIGarageMenu& garageScreen = garage_screen::Build(*shell._garagMenu);
    shell._coinViewerHomeMenu = CounterOf(bar, ResourceType::Coin);
    shell._gemViewerHomeMenu = CounterOf(bar, ResourceType::Gem);
    shell._moneyViewerHomeMenu = CounterOf(bar, ResourceType::Money);

    auto& popups = Canvas(engine, "Popups", kPopupSortOrder).AddComponent<UIPopupManager>();
    popups._dialogMenuSprite = dialog_icons::Get();
    popups._TopMenuCanvas = &bar;

    // The next mission's story, which the level menu queues through the shell.
    story_screens::AddMainMenuWindow(engine);
    engine.CreateObject("Story manager").AddComponent<StoryManager>();
    // The first-time tutorials, over every popup, through the same queue.
    tutorial_screen::AddToMainMenu(engine);
    engine.CreateObject("Wheel rings hub").AddComponent<WheelRingsHub>();
    engine.CreateObject("Consumables Manager").AddComponent<ConsumablesManager>();
    engine.CreateObject("Driver Manager").AddComponent<DriverManager>();
    // The garage with its car records and showroom, whose cars wear the hub's rims and seat the
    // drivers.
    auto& garage = engine.CreateObject("Garage Manager").AddComponent<GarageManager>();
    garage._recyclableScroll = garageScreen._carList;
    // Last: its level menu starts at once and queues its windows with all of the above.
    home_screen::Build(screen_slots::Get(places, "home"));
}

}  // namespace main_menu

const ScreenSlots<UIManager>& MainMenuSlots() {
    using Slots = ScreenSlots<UIManager>;
    static const Slots slots({
        Slots::Bind("garage", &UIManager::_garagMenu),
        Slots::Bind("event", &UIManager::_eventMenu),
        Slots::Bind("change_space", &UIManager::_changeSpaceAnimationObject),
        Slots::Uses("home"),
    });
    return slots;
}
