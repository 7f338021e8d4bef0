// The top bar's template: the bar with its shading plate, the menu button, the coin, gem and
// money counters and the name plate, laid out right to left as Persian reads.
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "menus/MenuTemplates.h"
#include "menus/ResourceViewer.h"
#include "menus/TopCanvasController.h"
#include "menus/UiBuild.h"
#include "menus/UiPalette.h"

namespace {
using namespace ui_build;

// Above the popups, so the counters stay readable over a dialog's dim.
constexpr int kTopBarSortOrder = 150;
constexpr float kBarHeight = 100;

/// A left-anchored spot of the bar, `x` units from its left edge.
Place AlongBar(float x, Vector2 size) {
    return Place{{0, 0.5f}, {0, 0.5f}, {0.5f, 0.5f}, {x, 0}, size};
}

void BuildCounter(engine::GameObject& bar, const char* name, float x, ResourceType type,
                  const char* icon) {
    engine::GameObject& box =
        Picture(bar, name, AlongBar(x, {220, 60}), "counter_box").gameObject();
    auto& viewer = box.AddComponent<ResourceViewer>();
    viewer._resourceType = type;
    ui::Image& picture =
        Picture(box, "Icon", Place{{0, 0.5f}, {0, 0.5f}, {0.5f, 0.5f}, {8, 0}, {60, 60}}, icon);
    picture.SetPreserveAspect(true);
    picture.SetRaycastTarget(false);
    viewer._resourceIcon = picture.gameObject().GetComponent<ui::RectTransform>();
    ui::Text& amount =
        Label(box, "Text", Place{{0, 0}, {1, 1}, {0.5f, 0.5f}, {22, 0}, {-60, 0}}, "0", 28);
    amount.SetColor(ui_palette::kText);
    viewer._resourceViwerTxt = &amount;
}

}  // namespace

void BuildTopCanvas(engine::GameObject& root) {
    root.AddComponent<ui::RectTransform>();
    root.AddComponent<ui::Canvas>().SetSortOrder(kTopBarSortOrder);
    root.AddComponent<ui::CanvasScaler>();
    auto& controller = root.AddComponent<TopCanvasController>();

    ui::Image& barImage = Picture(
        root, "Panel", Place{{0, 1}, {1, 1}, {0.5f, 0.5f}, {0, -kBarHeight / 2}, {0, kBarHeight}},
        "topbar_panel");
    engine::GameObject& bar = barImage.gameObject();
    controller._panelRoot = bar.GetComponent<ui::RectTransform>();

    ui::Image& shade = Picture(bar, "Shadow", kStretch, "", ui_palette::kShade);
    shade.SetRaycastTarget(false);
    auto& shadeGroup = shade.gameObject().AddComponent<ui::CanvasGroup>();
    shadeGroup.SetAlpha(0);
    controller._shadowPlateCanvasGroup = &shadeGroup;

    ui::Image& menu = Picture(bar, "MenuBtn", AlongBar(60, {64, 64}), "menu_button");
    menu.gameObject().AddComponent<ui::Button>();
    controller._otherItems.emplace_back(&menu.gameObject().AddComponent<ui::CanvasGroup>());

    BuildCounter(bar, "Money", 270, ResourceType::Money, "money");
    BuildCounter(bar, "Gems", 520, ResourceType::Gem, "gem");
    BuildCounter(bar, "Coins", 770, ResourceType::Coin, "coin");

    engine::GameObject& plate =
        Picture(bar, "Plate", AlongBar(1110, {260, 64}), "name_plate").gameObject();
    plate.AddComponent<ui::Button>();
    controller._PlateCanvasGroup = &plate.AddComponent<ui::CanvasGroup>();
    ui::Text& name =
        Label(plate, "Name", Place{{0, 0}, {1, 1}, {0.5f, 0.5f}, {24, 0}, {-60, 0}}, "", 26);
    name.SetColor(ui_palette::kPlateText);
}
