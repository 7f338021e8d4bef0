// The run's consumable buttons and purchase rows.
#include "driving/hud/LevelConsumableScreens.h"

#include <array>
#include <string>

#include "driving/hud/BuyConsumablHandlerInGamePlay.h"
#include "driving/hud/ConsumableItemUIGamePlay.h"
#include "menus/TextAmount.h"
#include "menus/widgets/GrayscaleUI.h"

namespace LevelConsumableScreens {
namespace {

namespace ui = engine::ui;
using screen_slots::Get;
using Button = ConsumableItemUIGamePlay;
using Row = BuyConsumablHandlerInGamePlay;

/// The slot prefix of each consumable, in id order.
constexpr std::array<const char*, 3> kKinds = {"nitro", "emergency_fuel", "rope_bar"};
/// Width of a loading bar's fill when the reload is done, canvas units.
constexpr float kLoadingFillWidth = 80.0f;

// Slot(1, "_count") gives "emergency_fuel_count"; without a part it is the button's own slot.
// `kind` must be below 3, as it indexes kKinds unchecked.
std::string Slot(std::size_t kind, const char* part = "") {
    return std::string(kKinds[kind]) + part;
}

// Pairs each slot of one button with the field that receives its object or component. The bare
// slot appears twice: once for the field and once, through Uses, for the ui::Button on it.
ScreenSlots<Button> MakeButtonSlots(std::size_t k) {
    using S = ScreenSlots<Button>;
    return S({
        S::Bind(Slot(k), &Button::_conumableItem),
        S::Uses<ui::Button>(Slot(k)),
        S::Bind(Slot(k, "_background"), &Button::_backgroundImg),
        S::Bind(Slot(k, "_locked"), &Button::_lockedImg),
        S::Bind(Slot(k, "_item_background"), &Button::_backgroundOfItms),
        S::Bind(Slot(k, "_pressed"), &Button::_peresedBtn),
        S::Bind(Slot(k, "_released"), &Button::_unPresedBtn),
        S::Bind(Slot(k, "_released_down"), &Button::_unPresedDownBtn),
        S::Bind(Slot(k, "_count"), &Button::_allCounts),
        S::Bind(Slot(k, "_progress"), &Button::_ProgressBar),
        S::Bind(Slot(k, "_progress_fill"), &Button::_progressFillImage),
        S::Bind(Slot(k, "_loading"), &Button::_loadingBar),
        S::Bind(Slot(k, "_loading_fill"), &Button::_loadingBarFillImg),
        S::Bind(Slot(k, "_unclickable"), &Button::_unClickableBg),
        S::Bind(Slot(k, "_zero_count"), &Button::_ZeroCountBg),
    });
}

// Rows repeat the button names behind "buy_", as in "buy_rope_bar_icon". The price is listed with
// Uses because no field takes its text: BuildRows adds a TextAmount to that object instead.
ScreenSlots<Row> MakeRowSlots(std::size_t k) {
    using S = ScreenSlots<Row>;
    const std::string row = "buy_" + Slot(k);
    return S({
        S::Bind(row, &Row::_ConsumableParent),
        S::Bind(row + "_item", &Row::_ConsumableItemObject),
        S::Bind(row + "_count", &Row::_ConsumableCountObject),
        S::Bind(row + "_buy", &Row::_confirmBuyBtn),
        S::Bind(row + "_icon", &Row::_ConsumableImg),
        S::Bind(row + "_count_icon", &Row::_ConsumableCountImg),
        S::Uses<ui::Text>(row + "_price"),
        S::Bind(row + "_count_text", &Row::_ConsumableAllCountTxt),
    });
}

// Built on the first call and then shared by CheckHud and BuildButtons, so the names checked are
// the names bound. The array index is the consumable id.
const std::array<ScreenSlots<Button>, 3>& ButtonSlots() {
    static const std::array slots = {MakeButtonSlots(0), MakeButtonSlots(1), MakeButtonSlots(2)};
    return slots;
}

const std::array<ScreenSlots<Row>, 3>& RowSlots() {
    static const std::array slots = {MakeRowSlots(0), MakeRowSlots(1), MakeRowSlots(2)};
    return slots;
}

}  // namespace

// Puts the components on each button's own slot object and fills their references. No consumable
// is attached here; that is left to the button's Init.
void BuildButtons(const BuiltSlots& hud) {
    for (std::size_t k = 0; k < kKinds.size(); ++k) {
        engine::GameObject& object = Get(hud, Slot(k));
        object.AddComponent<GrayscaleUI>();
        auto& button = object.AddComponent<Button>();
        ButtonSlots()[k].Bind(button, hud);
        // The reload fill therefore runs from 0 to 80 canvas units.
        button._minWidthFill = 0.0f;
        button._maxWidthFill = kLoadingFillWidth;
    }
}

void BuildRows(const BuiltSlots& purchaseMenu) {
    for (std::size_t k = 0; k < kKinds.size(); ++k) {
        const std::string row = "buy_" + Slot(k);
        auto& handler = Get(purchaseMenu, row).AddComponent<Row>();
        // The loop index doubles as the id: 0 nitro, 1 emergency fuel, 2 rope bar. Reordering
        // kKinds would tie rows to the wrong consumable.
        handler.ConsumableId = static_cast<int>(k);
        RowSlots()[k].Bind(handler, purchaseMenu);
        // Must follow Bind, which fills these two references.
        for (const auto& group : {handler._ConsumableItemObject, handler._ConsumableCountObject})
            group->AddComponent<GrayscaleUI>();
        auto& price = Get(purchaseMenu, row + "_price").AddComponent<TextAmount>();
        price.SetResourceType(ResourceType::Gem);
        // Set by hand because the TextAmount is created just above, so the slot table has nothing
        // to bind.
        handler._ConsumableAmount = &price;
    }
}

// Goes through the kinds in id order, so a missing nitro slot is reported before one of the
// others.
void CheckHud(const ScreenLayout& layout) {
    for (const auto& slots : ButtonSlots()) slots.Check(layout);
}

void CheckPurchaseMenu(const ScreenLayout& layout) {
    for (const auto& slots : RowSlots()) slots.Check(layout);
}

}  // namespace LevelConsumableScreens
