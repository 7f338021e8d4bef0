// The in-level HUD, pause menu and purchase menu, laid out for the 1280 x 720 canvas; the dials
// and mini-maps come from LevelHudGauges.
#include "driving/hud/LevelMenus.h"

#include "driving/hud/LevelHudGauges.h"
#include "driving/hud/UIManagerLevelAdventure.h"
#include "driving/hud/UIManagerLevelMission.h"
#include "engine/core/Engine.h"
#include "engine/render/ViewCover.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "menus/UiBuild.h"
#include "menus/UiPalette.h"

namespace LevelMenus {
namespace {

using namespace ui_build;

// Above the pedals' canvas (10), so the pause button takes its taps.
constexpr int kHudSortOrder = 20;
constexpr int kMenusSortOrder = 30;

UIManagerLevel& AddOverlay(engine::GameObject& host, const Level* level) {
    if (dynamic_cast<const TaxiLevel*>(level)) return host.AddComponent<UIManagerLevelTaxi>();
    if (dynamic_cast<const FreightLevel*>(level)) return host.AddComponent<UIManagerLevelFreight>();
    if (dynamic_cast<const AdventureLevel*>(level))
        return host.AddComponent<UIManagerLevelAdventure>();
    return host.AddComponent<UIManagerLevel>();
}

engine::GameObject& AddCanvas(engine::Engine& engine, const char* name, int sortOrder) {
    engine::GameObject& root = engine.CreateObject(name);
    root.AddComponent<ui::RectTransform>().SetAnchors({0, 0}, {1, 1});
    root.AddComponent<ui::Canvas>().SetSortOrder(sortOrder);
    root.AddComponent<ui::CanvasScaler>();
    return root;
}

/// A hidden group that the overlay shows and hides through its animator.
MenuAnimator& Hidden(engine::GameObject& group) {
    auto& animator = group.AddComponent<MenuAnimator>();
    auto& fade = group.AddComponent<ui::CanvasGroup>();
    fade.SetAlpha(0);
    fade.SetBlocksRaycasts(false);
    fade.SetInteractable(false);
    return animator;
}

/// A counter box of the HUD's top-right corner: icon on the right, count on its left.
void AddCounter(engine::GameObject& hud, const char* name, float y, const char* icon,
                engine::Ref<ResourceViewerGamePlay>& viewer,
                engine::Ref<ui::RectTransform>& target) {
    engine::GameObject& box =
        Picture(hud, name, Place{{1, 1}, {1, 1}, {1, 1}, {-24, y}, {200, 56}}, "counter_box")
            .gameObject();
    ui::Image& picture =
        Picture(box, "Icon", Place{{1, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {-30, 0}, {52, 52}}, icon);
    picture.SetRaycastTarget(false);
    target = picture.gameObject().GetComponent<ui::RectTransform>();
    ui::Text& count =
        Label(box, "Text", Place{{0, 0}, {1, 1}, {0.5f, 0.5f}, {-26, 0}, {-60, 0}}, "0", 28);
    count.SetColor(ui_palette::kText);
    viewer = &box.AddComponent<ResourceViewerGamePlay>();
    viewer->_resourceViwerTxt = &count;
}

void BuildHud(engine::GameObject& canvas, UIManagerLevel& screen) {
    ui::RectTransform& safeArea = Rect(canvas, "Safe area", kStretch);
    screen._SafeAreaPanel = &safeArea;
    engine::GameObject& hud = Rect(safeArea.gameObject(), "GamePlay items", kStretch).gameObject();
    screen._GamePlayItemsParent_Animator = &Hidden(hud);

    AddCounter(hud, "Coins", -20, "coin", screen._coinResourceViewerGamePlay, screen._coinViewr);
    AddCounter(hud, "Gems", -86, "gem", screen._gemResourceViewerGamePlay, screen._gemViewer);
    LevelHudGauges::Build(hud, screen);

    ui::Image& pause =
        Picture(hud, "Pause btn", Place{{0, 1}, {0, 1}, {0, 1}, {24, -20}, {72, 72}}, "btn_pause");
    screen._pauseBtn = &pause.gameObject().AddComponent<ui::Button>();
    pause.gameObject().SetActive(false);  // shown once the run starts

    engine::GameObject& guide =
        Rect(hud, "Start guide",
             Place{{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 120}, {760, 70}})
            .gameObject();
    screen._startGuideText_Animator = &Hidden(guide);
    Picture(guide, "Plate", kStretch, "", ui_palette::kShade).SetRaycastTarget(false);
    Label(guide, "Text", kStretch, "برای شروع، پدال گاز را فشار بده", 32)
        .SetColor(ui_palette::kText);

    engine::GameObject& airTime =
        Rect(canvas, "Air time", Place{{0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -40}, {420, 110}})
            .gameObject();
    screen._airTimeViewerAnimator = &Hidden(airTime);
    screen._airTimeViewerTxt = &Label(airTime, "Text", kStretch, "", 40);
    screen._airTimeViewerTxt->SetColor(ui_palette::kTitle);

    engine::GameObject& flip =
        Rect(canvas, "Flip", Place{{0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -160}, {520, 70}})
            .gameObject();
    screen._flipViewerAnimator = &Hidden(flip);
    screen._flipViewerAnimator->holdSeconds = 1.2f;
    screen._flipViewerTxt = &Label(flip, "Text", kStretch, "", 44);
    screen._flipViewerTxt->SetColor(ui_palette::kTitle);

    screen._collectableCanvas = &Rect(canvas, "Colectable (Canvas)", kStretch);
}

/// A dimmed full-screen menu with a framed panel; returns the panel.
engine::GameObject& AddMenu(engine::GameObject& canvas, const char* name, Vector2 panelSize,
                            engine::Ref<MenuAnimator>& animator,
                            engine::Ref<ui::Button>& background) {
    engine::GameObject& menu = Rect(canvas, name, kStretch).gameObject();
    animator = &Hidden(menu);
    menu.SetActive(false);
    ui::Image& dim = Picture(menu, "Background", kStretch, "", ui_palette::kDim);
    background = &dim.gameObject().AddComponent<ui::Button>();
    dim.gameObject().AddComponent<engine::render::ViewCover>();
    return Picture(menu, "Panel", Place{{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, panelSize},
                   "dialog_panel")
        .gameObject();
}

ui::Button& AddMenuButton(engine::GameObject& panel, const char* name, float y, const char* sprite,
                          const char* caption) {
    return CaptionButton(panel, name,
                         Place{{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, y}, {300, 72}}, sprite,
                         caption, 30)
        .button;
}

void BuildPauseMenu(engine::GameObject& canvas, UIManagerLevel& screen) {
    engine::Ref<ui::Button> background;
    engine::GameObject& panel =
        AddMenu(canvas, "Pause menu", {460, 440}, screen._pauseMenu, background);
    screen._closePanel_pauseMenu = background;
    Label(panel, "Title", Place{{0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -24}, {400, 56}}, "توقف", 40)
        .SetColor(ui_palette::kTitle);
    screen._continueBtn_pauseMenu = &AddMenuButton(panel, "Continue Btn", 80, "btn_ok", "ادامه");
    // The event level finds this button by its path "Panel/Restart Btn-Pause menu (btn)".
    screen._restartBtn_pauseMenu =
        &AddMenuButton(panel, "Restart Btn-Pause menu (btn)", -10, "btn_ok", "شروع دوباره");
    screen._soundOptionBtn_pauseMenu =
        &AddMenuButton(panel, "Sound Btn", -100, "btn_cancel", "صدا");
    screen._exitBtn_pauseMenu = &AddMenuButton(panel, "Exit Btn", -190, "btn_cancel", "خروج");
}

void BuildPurchaseMenu(engine::GameObject& canvas, UIManagerLevel& screen) {
    AddMenu(canvas, "Buy all consumable menu", {640, 320}, screen._BuyAllConsumableMenu,
            screen._backGroundBtn_BuyAllConsumableMenu);
    engine::GameObject& menu = screen._BuyAllConsumableMenu->gameObject();
    screen._closeBtn_BuyAllConsumableMenu =
        &Picture(menu, "Close Btn",
                 Place{{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {300, 140}, {64, 64}}, "btn_close")
             .gameObject()
             .AddComponent<ui::Button>();
}

}  // namespace

UIManagerLevel& Build(engine::Engine& engine, const Level* level) {
    engine::GameObject& hudCanvas = AddCanvas(engine, "Dashboard (Canvas)", kHudSortOrder);
    UIManagerLevel& screen = AddOverlay(hudCanvas, level);
    BuildHud(hudCanvas, screen);
    BuildPurchaseMenu(hudCanvas, screen);
    BuildPauseMenu(hudCanvas, screen);

    engine::GameObject& menusCanvas = AddCanvas(engine, "Menus (Canvas)", kMenusSortOrder);
    screen.__menus_Canvas = menusCanvas.GetComponent<ui::Canvas>();
    BuildStopPanel(menusCanvas, screen);
    menusCanvas.SetActive(false);
    return screen;
}

}  // namespace LevelMenus
