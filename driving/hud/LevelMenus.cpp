// The in-level HUD, pause menu and purchase menu, built from their screen files for the
// 1280 x 720 canvas; the dials and mini-maps get their behaviour from LevelHudGauges.
#include "driving/hud/LevelMenus.h"

#include "driving/hud/LevelConsumableScreens.h"
#include "driving/hud/LevelHudGauges.h"
#include "driving/hud/LevelScreens.h"
#include "driving/hud/StoryScreens.h"
#include "driving/hud/UIManagerLevelAdventure.h"
#include "driving/hud/UIManagerLevelMission.h"
#include "engine/core/Engine.h"
#include "engine/render/ViewCover.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "menus/AudioPopupMenu.h"
#include "menus/MenuScreens.h"

namespace LevelMenus {
namespace {

namespace ui = engine::ui;
using Slots = ScreenSlots<UIManagerLevel>;
using screen_slots::Get;

// Above the pedals' canvas (10), so the pause button takes its taps.
constexpr int kHudSortOrder = 20;
// Above the HUD's canvas (20), which also carries the pause and purchase menus, so the stop panel
// draws over all of them.
constexpr int kMenusSortOrder = 30;
/// How far a run counter's icon swells when its value changes.
constexpr float kCounterPulse = 1.2f;

// Picks the overlay class by the level's run-time type, one cast after another. A null level fails
// each cast, since dynamic_cast of null gives null, and so ends at the plain UIManagerLevel.
UIManagerLevel& AddOverlay(engine::GameObject& host, const Level* level) {
    if (dynamic_cast<const TaxiLevel*>(level)) return host.AddComponent<UIManagerLevelTaxi>();
    if (dynamic_cast<const FreightLevel*>(level)) return host.AddComponent<UIManagerLevelFreight>();
    if (dynamic_cast<const AdventureLevel*>(level))
        return host.AddComponent<UIManagerLevelAdventure>();
    return host.AddComponent<UIManagerLevel>();
}

/// A group that the overlay shows and hides through its animator, faded out until shown.
MenuAnimator& Hidden(engine::GameObject& group) {
    auto& animator = group.AddComponent<MenuAnimator>();
    auto& fade = group.AddComponent<ui::CanvasGroup>();
    // An alpha of 0 only makes the group invisible, so raycasts and interaction go off as well and
    // taps reach what lies behind. MenuAnimator's "Show" turns all three back; the object itself
    // stays active meanwhile.
    fade.SetAlpha(0);
    fade.SetBlocksRaycasts(false);
    fade.SetInteractable(false);
    return animator;
}

// One table serves both BuildHud and the layout check at the end of this file, so a slot added
// here is built and checked alike. Bind ties a slot to a field of the overlay; Uses only names a
// slot that the code fetches by itself with Get.
const Slots& HudSlots() {
    using D = UIManagerLevel;
    // Made once, on the first call, and shared afterwards. The "coins" and "gems" entries have to
    // keep their "_text" and "_icon" partners, because Counter forms those names from the base
    // name.
    static const Slots slots({
        Slots::Bind("safe_area", &D::_SafeAreaPanel),
        Slots::Uses("gameplay_items"),
        Slots::Uses("coins"),
        Slots::Bind("coins_icon", &D::_coinViewr),
        Slots::Uses<ui::Text>("coins_text"),
        Slots::Uses("gems"),
        Slots::Bind("gems_icon", &D::_gemViewer),
        Slots::Uses<ui::Text>("gems_text"),
        Slots::Bind("pause", &D::_pauseBtn),
        Slots::Uses("start_guide"),
        Slots::Uses("air_time"),
        Slots::Bind("air_time_text", &D::_airTimeViewerTxt),
        Slots::Uses("flip"),
        Slots::Bind("flip_text", &D::_flipViewerTxt),
        Slots::Bind("collectables", &D::_collectableCanvas),
    });
    return slots;
}

const Slots& PauseMenuSlots() {
    using D = UIManagerLevel;
    // The backdrop's name has to be the menu slot's name plus "_backdrop": BuildMenu puts it
    // together that way to find the object.
    static const Slots slots({
        Slots::Uses("pause_menu"),
        Slots::Bind("pause_menu_backdrop", &D::_closePanel_pauseMenu),
        Slots::Bind("pause_continue", &D::_continueBtn_pauseMenu),
        Slots::Bind("pause_restart", &D::_restartBtn_pauseMenu),
        Slots::Bind("pause_sound", &D::_soundOptionBtn_pauseMenu),
        Slots::Bind("pause_exit", &D::_exitBtn_pauseMenu),
    });
    return slots;
}

const Slots& PurchaseMenuSlots() {
    using D = UIManagerLevel;
    // Holds only the frame of the menu; the rows have their own slots, handled by
    // LevelConsumableScreens.
    static const Slots slots({
        Slots::Uses("purchase_menu"),
        Slots::Bind("purchase_menu_backdrop", &D::_backGroundBtn_BuyAllConsumableMenu),
        Slots::Bind("purchase_close", &D::_closeBtn_BuyAllConsumableMenu),
    });
    return slots;
}

/// The run's coin or gem counter on the slot `name`, with its "_text" and its "_icon" pulsing.
ResourceViewerGamePlay& Counter(const BuiltSlots& built, const std::string& name,
                                ResourceType type) {
    // For the name "coins" this takes three slots: "coins" carries the component, "coins_text"
    // shows the amount and "coins_icon" pulses.
    auto& counter = Get(built, name).AddComponent<ResourceViewerGamePlay>();
    counter._resourceType = type;
    counter._resourceViwerTxt = &Get<ui::Text>(built, name + "_text");
    // data() hands over a bare pointer without a length, so kPulse has to stay zero-terminated.
    counter._resourceViwerIconAnimator = &LevelHudGauges::AddPop(
        Get(built, name + "_icon"), ResourceViewerGamePlay::kPulse.data(), kCounterPulse);
    return counter;
}

// The screen file is built first, because every later step looks its objects up in `built`. The
// remaining steps add behaviour to those objects and store the results in the overlay's fields.
void BuildHud(engine::GameObject& canvas, UIManagerLevel& screen) {
    const BuiltSlots built =
        menu_screens::BuildUnder(canvas, level_screens::kHud, HudSlots(), screen);
    // The parent of the gauges starts faded out too, so the dials stay unseen until the overlay
    // shows this group.
    screen._GamePlayItemsParent_Animator = &Hidden(Get(built, "gameplay_items"));
    screen._coinResourceViewerGamePlay = &Counter(built, "coins", ResourceType::Coin);
    screen._gemResourceViewerGamePlay = &Counter(built, "gems", ResourceType::Gem);
    LevelHudGauges::Build(Get(built, "gameplay_items"), built, screen);
    LevelConsumableScreens::BuildButtons(built);
    screen._startGuideText_Animator = &Hidden(Get(built, "start_guide"));
    screen._airTimeViewerAnimator = &Hidden(Get(built, "air_time"));
    screen._flipViewerAnimator = &Hidden(Get(built, "flip"));
    // Only this banner leaves by itself. The air-time group keeps the default of 0 and stays until
    // it is told to hide.
    screen._flipViewerAnimator->holdSeconds = 1.2f;
}

/// A dimmed full-screen menu of the named screen, hidden; its backdrop covers the view.
MenuAnimator& BuildMenu(engine::GameObject& canvas, const char* screenName, const char* menuSlot,
                        const Slots& slots, UIManagerLevel& screen,
                        void (*parts)(const BuiltSlots&) = nullptr) {
    const BuiltSlots built = menu_screens::BuildUnder(canvas, screenName, slots, screen);
    // Lets the caller fill the menu's inner parts from the same built slots; the pause menu passes
    // none.
    if (parts) parts(built);
    Get(built, std::string(menuSlot) + "_backdrop").AddComponent<engine::render::ViewCover>();
    return Hidden(Get(built, menuSlot));
}

}  // namespace

// Anchors at opposite corners stretch the root over the whole screen, and the scaler then fits the
// content to it. The sort order decides which of the level's canvases lies on top.
engine::GameObject& AddCanvas(engine::Engine& engine, const char* name, int sortOrder) {
    engine::GameObject& root = engine.CreateObject(name);
    root.AddComponent<ui::RectTransform>().SetAnchors({0, 0}, {1, 1});
    root.AddComponent<ui::Canvas>().SetSortOrder(sortOrder);
    root.AddComponent<ui::CanvasScaler>();
    return root;
}

// The overlay is added to the HUD canvas before anything else, since every later step writes into
// its fields. The HUD, purchase menu and pause menu share that canvas; the stop panel gets its
// own, so it can be switched on and off as a whole.
UIManagerLevel& Build(engine::Engine& engine, const Level* level) {
    engine::GameObject& hudCanvas = AddCanvas(engine, "Dashboard (Canvas)", kHudSortOrder);
    UIManagerLevel& screen = AddOverlay(hudCanvas, level);
    BuildHud(hudCanvas, screen);
    screen._BuyAllConsumableMenu =
        &BuildMenu(hudCanvas, level_screens::kPurchaseMenu, "purchase_menu", PurchaseMenuSlots(),
                   screen, &LevelConsumableScreens::BuildRows);
    screen._pauseMenu =
        &BuildMenu(hudCanvas, level_screens::kPauseMenu, "pause_menu", PauseMenuSlots(), screen);
    // Not built here: the overlay gets the template registered under the popup's name.
    screen._soundOptionMenu = engine.templates().Find(AudioPopupMenu::kTemplateName);

    engine::GameObject& menusCanvas = AddCanvas(engine, "Menus (Canvas)", kMenusSortOrder);
    screen.__menus_Canvas = menusCanvas.GetComponent<ui::Canvas>();
    BuildStopPanel(menusCanvas, screen);
    // Switched off only after the stop panel has been built into it. Showing the panel therefore
    // needs this canvas active again, besides whatever the panel does itself.
    menusCanvas.SetActive(false);
    // A mission tells its story on its first opening.
    if (dynamic_cast<UIManagerLevelMission*>(&screen)) story_screens::AddLevelWindow(engine);
    return screen;
}

}  // namespace LevelMenus

// The HUD's file serves three pieces of code, and each checks the slots it takes. A failed check
// throws, so the first missing slot ends the run and later tables are not looked at. These checks
// are defined here because the slot tables are private to this source file.
void level_screens::CheckHud(const ScreenLayout& layout) {
    LevelMenus::HudSlots().Check(layout);
    LevelHudGauges::Slots().Check(layout);
    LevelConsumableScreens::CheckHud(layout);
}

void level_screens::CheckPauseMenu(const ScreenLayout& layout) {
    LevelMenus::PauseMenuSlots().Check(layout);
}

// Checks the frame first, then the slots of the rows that BuildRows fills.
void level_screens::CheckPurchaseMenu(const ScreenLayout& layout) {
    LevelMenus::PurchaseMenuSlots().Check(layout);
    LevelConsumableScreens::CheckPurchaseMenu(layout);
}
