// The top bar's template: the bar with its shading plate, the menu button, the coin, gem and
// money counters and the name plate, laid out right to left as Persian reads, built from
// data/ui/screens/top-bar.json.
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "menus/MenuScreens.h"
#include "menus/MenuTemplates.h"
#include "menus/ResourceViewer.h"
#include "menus/TopCanvasController.h"

namespace {
namespace ui = engine::ui;

// Above the popups, so the counters stay readable over a dialog's dim.
constexpr int kTopBarSortOrder = 150;

struct Counter {
    const char* slot;
    ResourceType type;
};
constexpr Counter kCounters[] = {
    {"money", ResourceType::Money}, {"gems", ResourceType::Gem}, {"coins", ResourceType::Coin}};

/// A counter's icon and amount, its slots named after the counter's.
ScreenSlots<ResourceViewer> CounterSlots(const std::string& counter) {
    using Slots = ScreenSlots<ResourceViewer>;
    return Slots({Slots::Bind(counter + "_icon", &ResourceViewer::_resourceIcon),
                  Slots::Bind(counter + "_text", &ResourceViewer::_resourceViwerTxt)});
}

}  // namespace

const ScreenSlots<TopCanvasController>& TopBarSlots() {
    using Slots = ScreenSlots<TopCanvasController>;
    static const Slots slots({
        Slots::Bind("panel", &TopCanvasController::_panelRoot),
        Slots::Uses("shadow"),
        Slots::Uses("menu"),
        Slots::Uses("plate"),
        Slots::Uses("money"),
        Slots::Uses("gems"),
        Slots::Uses("coins"),
    });
    return slots;
}

void CheckTopBarScreen(const ScreenLayout& layout) {
    TopBarSlots().Check(layout);
    for (const Counter& counter : kCounters) CounterSlots(counter.slot).Check(layout);
}

void BuildTopCanvas(engine::GameObject& root) {
    root.AddComponent<ui::RectTransform>();
    root.AddComponent<ui::Canvas>().SetSortOrder(kTopBarSortOrder);
    root.AddComponent<ui::CanvasScaler>();
    auto& controller = root.AddComponent<TopCanvasController>();
    const BuiltSlots built =
        menu_screens::Build(root, menu_screens::kTopBar, TopBarSlots(), controller);

    auto& shade = screen_slots::Get(built, "shadow").AddComponent<ui::CanvasGroup>();
    shade.SetAlpha(0);
    controller._shadowPlateCanvasGroup = &shade;
    controller._otherItems.emplace_back(
        &screen_slots::Get(built, "menu").AddComponent<ui::CanvasGroup>());
    controller._PlateCanvasGroup =
        &screen_slots::Get(built, "plate").AddComponent<ui::CanvasGroup>();
    for (const Counter& counter : kCounters) {
        auto& viewer = screen_slots::Get(built, counter.slot).AddComponent<ResourceViewer>();
        viewer._resourceType = counter.type;
        CounterSlots(counter.slot).Bind(viewer, built);
    }
}
