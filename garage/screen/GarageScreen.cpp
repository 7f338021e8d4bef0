// Building the garage screen, its upgrade cards and its car list from their screen files.
#include "garage/screen/GarageScreen.h"

#include <array>

#include "core/Texts.h"
#include "engine/core/Engine.h"
#include "engine/ui/RectMask2D.h"
#include "garage/screen/CarItemRecycler.h"
#include "garage/screen/HintMotorUpgrade.h"
#include "garage/screen/ShineBurst.h"
#include "garage/screen/UIGarageMenu.h"
#include "garage/screen/UpgradeItemCard.h"
#include "menus/MenuScreens.h"
#include "menus/carousel/RecyclableScrollNotFixSize.h"

namespace garage_screen {
namespace {

namespace ui = engine::ui;
using RecyclableScroolKel::RecyclableScrollNotFixSize;

/// The card places of garage.json in slot order, with the title and icon of the kinds every car
/// has; the fourth card's follow the shown car.
struct CardPlace {
    // The slot's name in the garage layout. It is also entered in GarageSlots, which takes it from
    // this table.
    const char* slot;
    TextKey title;
    const char* icon;
};
// The index has a meaning beyond this table: it is the card's place in _upgradeItemCards, and
// Build puts the motor hint on entry 0. Moving the motor card from the front would move the hint
// to another card.
constexpr std::array<CardPlace, 4> kCardPlaces{{
    {"motor_card", "garage_upgrade_motor", "upgrade_motor"},
    {"tire_card", "garage_upgrade_tire", "upgrade_tire"},
    {"spring_card", "garage_upgrade_spring", "upgrade_spring"},
    {"fourth_card", "garage_upgrade_grip", "upgrade_grip"},
}};

/// A price text on a slot's text, for slots the screen's class keeps as TextAmount.
TextAmount& PriceOn(const BuiltSlots& built, std::string_view slot) {
    // Adds a new component at each call, so call it once for a slot.
    return screen_slots::Get(built, slot).AddComponent<TextAmount>();
}

// Ties the slot names of the garage layout to the members of UIGarageMenu. Slots that Build
// fetches by itself, such as "buy_price", "motor_hint" and "car_list", are entered with Uses and
// have no member here. A slot renamed in the layout has to be renamed here, and in Build too where
// Build asks for it by name.
const ScreenSlots<UIGarageMenu>& GarageSlots() {
    using S = ScreenSlots<UIGarageMenu>;
    using G = UIGarageMenu;
    // Built at the first call and kept for the rest of the program, which Checks relies on when it
    // holds a reference to it.
    static const S slots({
        S::Bind("start", &G::_startBtn),
        S::Bind("start_ad_mark", &G::_notifyAdOnStartBtn),
        S::Bind("info_panel", &G::_downCarInfoPanelrectTransform),
        S::Bind("axle_icon", &G::_powerSideIconImg),
        S::Bind("axle_text", &G::_powerSideTextTxt),
        S::Bind("space_icon", &G::_spaceIconImg),
        S::Bind("space_text", &G::_spaceTextTxt),
        S::Bind("story_button", &G::_historyBtnWhenPurchased),
        S::Bind("story_panel", &G::_historyPanelWhenNotPurchased),
        S::Bind("story_text", &G::_historyPanelTextWhenNotPurchased),
        S::Bind("buy", &G::_BuyCarBtn),
        S::Uses<ui::Text>("buy_price"),
        S::Bind("upgrades", &G::_upgradePanel),
        S::Bind("purchase_particles", &G::_successPurchaseCarPaticle),
        S::Bind("boosters", &G::_boostersBtn),
        S::Uses<ui::Button>("boosters"),
        S::Bind("paint", &G::_paintBtn),
        S::Bind("rims", &G::_rimsBtn),
        S::Bind("home", &G::_homeBtn),
        S::Uses<ui::RectTransform>(kCardPlaces[0].slot),
        S::Uses<ui::RectTransform>(kCardPlaces[1].slot),
        S::Uses<ui::RectTransform>(kCardPlaces[2].slot),
        S::Uses<ui::RectTransform>(kCardPlaces[3].slot),
        S::Uses<ui::Image>("motor_hint"),
        S::Uses<ui::RectTransform>("car_list"),
        S::Uses<ui::RectTransform>("car_list_viewport"),
    });
    return slots;
}

// The upgrade card's table, shared by all four cards. "button_text" has no member here because
// BuildCard puts a TextAmount on it and sets _upgradeBtnTxt itself.
const ScreenSlots<UpgradeItemCard>& CardSlots() {
    using S = ScreenSlots<UpgradeItemCard>;
    using C = UpgradeItemCard;
    static const S slots({
        S::Bind("title", &C::_titleTxt),
        S::Bind("icon", &C::_ItemIconImg),
        S::Bind("level", &C::_LevelTxt),
        S::Bind("done_mark", &C::_UpgradeItemDoneBGImg),
        S::Bind("button", &C::_upgradeBtn),
        S::Bind("button_background", &C::_upgradeBtnBackgroundImg),
        S::Bind("up_arrow", &C::_upgradeBtnUpIcon),
        S::Uses<ui::Text>("button_text"),
        S::Bind("button_icon", &C::_upgradeBtnIconImg),
        S::Bind("downgrade", &C::_downgradeBtn),
    });
    return slots;
}

// The list cell's table. "cell" has no member because BuildCell only reads its size once.
const ScreenSlots<CarItemRecycler>& CellSlots() {
    using S = ScreenSlots<CarItemRecycler>;
    using C = CarItemRecycler;
    static const S slots({
        S::Uses<ui::RectTransform>("cell"),
        S::Bind("banner", &C::_banarImg),
        S::Bind("open", &C::_openedTitleAnlCompanyLogoPanel),
        S::Bind("open_title", &C::_OpenedTitleTxt),
        S::Bind("open_logo", &C::_openedCarLogoImg),
        S::Bind("locked", &C::_lockedPanel),
        S::Bind("locked_title", &C::_lockedTitleCarTxt),
        S::Bind("locked_logo", &C::_lockedCompanyLogoCarImg),
        S::Bind("switches", &C::_needSwitchTxt),
        S::Bind("gem_panel", &C::_opened_with_gemPanel),
        S::Bind("gem_button", &C::_OpenWithGemButton),
        S::Bind("gem_button_text", &C::_OpenWithGemButtonText_txt),
        S::Bind("pickup_locked", &C::_pickup_car_locked_txt),
        S::Bind("glass_breaking", &C::_brackParticleSystem),
    });
    return slots;
}

// Builds the card layout under the given place and makes that place the card. SetItemBase comes
// last, when the title and icon members are already bound.
UpgradeItemCard& BuildCard(engine::GameObject& place, const CardPlace& kind) {
    auto& card = place.AddComponent<UpgradeItemCard>();
    const BuiltSlots built = menu_screens::Get(kUpgradeCard).BuildUnder(place);
    card._upgradeBtnTxt = &PriceOn(built, "button_text");
    CardSlots().Bind(card, built);
    card.SetItemBase(Texts::Get(kind.title), kind.icon);
    return card;
}

// The list object becomes the scroll and the viewport gets the mask. The cell template is looked
// up by name in the engine's registry, so RegisterTemplates has to have run on that registry
// before.
void BuildCarList(engine::GameObject& list, ui::RectTransform& viewport) {
    auto& scroll = list.AddComponent<RecyclableScrollNotFixSize>();
    scroll.ViewPort = &viewport;
    viewport.gameObject().AddComponent<ui::RectMask2D>();
    scroll.itemTemplate = list.engine().templates().Find(CarItemRecycler::kTemplateName);
}

// Run by the template registry to make a cell. The RectTransform is added before the
// CarItemRecycler, whose Awake fetches it from the same object and uses it without a null check.
void BuildCell(engine::GameObject& root) {
    auto& rect = root.AddComponent<ui::RectTransform>();
    auto& cell = root.AddComponent<CarItemRecycler>();
    const BuiltSlots built = menu_screens::BuildUnder(root, kCarCell, CellSlots(), cell);
    // The designed size belongs to the inner "cell" node, while the list cell is the root, so the
    // size is copied up to the root.
    rect.SetSizeDelta(screen_slots::Get<ui::RectTransform>(built, "cell").sizeDelta());
    // This is the object OnGemButton activates once the lock is broken.
    cell._brackParticleSystem->AddComponent<ShineBurst>();
}

template <typename Screen>
std::function<void(const ScreenLayout&)> Checks(const ScreenSlots<Screen>& slots) {
    // Captures the table by reference, so the table has to outlive the returned function. The
    // static tables above do; a temporary one would leave the reference dangling.
    return [&slots](const ScreenLayout& layout) { slots.Check(layout); };
}

}  // namespace

// Pairs each layout's name with its check. Nothing is checked here: a check runs when the caller
// invokes it with a loaded layout.
std::vector<std::pair<const char*, std::function<void(const ScreenLayout&)>>> Screens() {
    return {{kScreen, Checks(GarageSlots())},
            {kUpgradeCard, Checks(CardSlots())},
            {kCarCell, Checks(CellSlots())}};
}

void RegisterTemplates(engine::TemplateRegistry& templates) {
    templates.Register(CarItemRecycler::kTemplateName, &BuildCell);
}

// Builds the garage layout under the place, binds its slots, then adds what the layout cannot
// hold: the four cards, the motor hint and the car list. The steps after BuildUnder all take their
// objects from `built`, and the particles can be reached through the screen only once Bind has
// filled that member.
UIGarageMenu& Build(engine::GameObject& place) {
    auto& screen = place.AddComponent<UIGarageMenu>();
    const BuiltSlots built = menu_screens::Get(kScreen).BuildUnder(place);
    screen._BuyCarTxt = &PriceOn(built, "buy_price");
    GarageSlots().Bind(screen, built);
    screen._successPurchaseCarPaticle->AddComponent<ShineBurst>();
    for (std::size_t slot = 0; slot < kCardPlaces.size(); ++slot)
        screen._upgradeItemCards[slot] =
            &BuildCard(screen_slots::Get(built, kCardPlaces[slot].slot), kCardPlaces[slot]);

    auto& hintCircle = screen_slots::Get<ui::Image>(built, "motor_hint");
    hintCircle.transform().SetAsLastSibling();  // over the card built after it
    // The hint sits on the motor card's place and not on the circle, so hiding the circle does not
    // disable the component that has to show it again.
    auto& hint = screen_slots::Get(built, kCardPlaces[0].slot).AddComponent<HintMotorUpgrade>();
    // HintMotorUpgrade::Awake uses circleHint at once, so it has to be set before the component
    // wakes.
    hint.circleHint = &hintCircle;

    BuildCarList(screen_slots::Get(built, "car_list"),
                 screen_slots::Get<ui::RectTransform>(built, "car_list_viewport"));
    // BuildCarList returns nothing, so the scroll it added is fetched back from the same object.
    screen._carList = screen_slots::Get(built, "car_list").GetComponent<RecyclableScrollNotFixSize>();
    return screen;
}

}  // namespace garage_screen
