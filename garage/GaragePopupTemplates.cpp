// The garage popups' slots and templates. Code adds what a screen file cannot say: the car
// picture's sizing, the price texts and the success pulse.
#include "garage/GaragePopupTemplates.h"

#include "engine/core/Engine.h"
#include "engine/core/Templates.h"
#include "engine/render/Animator.h"
#include "engine/ui/CanvasGroup.h"
#include <algorithm>

#include "engine/ui/RectMask2D.h"
#include "garage/CarIsLockPopupMenu.h"
#include "garage/CarPopupMenu.h"
#include "garage/CarShowroomPicture.h"
#include "garage/ChangeCarColorPopupMenu.h"
#include "garage/ChangeWheelRingPopupMenu.h"
#include "garage/RecyclableScrollerWheelRing.h"
#include "garage/RecyclerScrollRectItemCell.h"
#include "garage/UpgradeCarPopupMenu.h"
#include "menus/TextAmount.h"

namespace garage_popups {
namespace {

namespace ui = engine::ui;
using screen_slots::Get;

// Each screen name is used twice, by its builder below and by Screens(), so a builder and the
// checks of its slot table refer to the same screen through one constant.
constexpr const char* kCarPopup = "car-popup";
constexpr const char* kCarLockPopup = "car-lock-popup";
constexpr const char* kUpgradePopup = "upgrade-popup";
constexpr const char* kPaintPopup = "paint-popup";
constexpr const char* kRimPopup = "rim-popup";
constexpr const char* kRimCell = "rim-cell";

// The table is a function-local static: it is made on the first call and lives until the program
// ends. The builder and Screens() therefore share one object, and the returned reference stays
// valid.
const ScreenSlots<CarPopupMenu>& CarPopupSlots() {
    using Slots = ScreenSlots<CarPopupMenu>;
    using P = CarPopupMenu;
    // Bind ties a slot to a member of the popup. Uses names a slot that has no member in this
    // table; BuildCarPopup fetches it by name after the build and puts a component of its own on
    // it. A slot fetched that way must stay listed here under the same name.
    static const Slots slots({
        Slots::Bind("backdrop", &P::__backGround),
        Slots::Bind("panel", &P::__panelRect),
        Slots::Bind("close", &P::__closeBtn),
        Slots::Bind("title", &P::_CarPopup_Title_Txt),
        Slots::Bind("name", &P::_CarPopup_CarName_Txt),
        Slots::Uses<ui::RawImage>("car_image"),
        Slots::Bind("lock", &P::_CarPopup_LockImage),
        Slots::Bind("logo", &P::_CarPopup_CarLogo_Img),
        Slots::Bind("info", &P::_CarPopup_Info_Txt),
        Slots::Bind("story", &P::_CarPopup_Desc_Txt),
        Slots::Bind("confirm", &P::_CarPopup_Confirm_Btn),
        Slots::Uses<ui::Text>("confirm_text"),
        Slots::Bind("confirm_icon", &P::_CarPopup_ConfirmBtnIcon_Img),
    });
    return slots;
}

const ScreenSlots<CarIsLockPopupMenu>& CarLockPopupSlots() {
    using Slots = ScreenSlots<CarIsLockPopupMenu>;
    using P = CarIsLockPopupMenu;
    // "panel" is listed twice on purpose: one node serves both as the popup's panel rect and as
    // _carIsLockPopup. Renaming the slot means changing both rows.
    static const Slots slots({
        Slots::Bind("backdrop", &P::__backGround),
        Slots::Bind("panel", &P::__panelRect),
        Slots::Bind("panel", &P::_carIsLockPopup),
        Slots::Bind("close", &P::__closeBtn),
        Slots::Bind("freight_guide", &P::_carIsLockPopup_GoFreightTabGuide),
        Slots::Bind("taxi_guide", &P::_carIsLockPopup_GoTaxiTabGuide),
        Slots::Bind("switch_panel", &P::_carIsLockPopup_switchNeedToOpenLockFloatPanel),
        Slots::Bind("switch_text", &P::_carIsLockPopup_switchNeedToOpenLockInFloatPanelTxt),
        Slots::Bind("switch_image", &P::_carIsLockPopup_switchNeedToOpenLockInFloatPaneImg),
        Slots::Bind("info", &P::_carIsLockPopup_InfoTxt),
        Slots::Bind("confirm", &P::_carIsLockPopup_ConfirmBtn),
    });
    return slots;
}

const ScreenSlots<UpgradeCarPopupMenu>& UpgradePopupSlots() {
    using Slots = ScreenSlots<UpgradeCarPopupMenu>;
    using P = UpgradeCarPopupMenu;
    // "info_panel" feeds two members, and BuildUpgradePopup fetches the same node a third time for
    // the success pulse, so the pulse scales the panel together with its background image.
    static const Slots slots({
        Slots::Bind("backdrop", &P::__backGround),
        Slots::Bind("panel", &P::__panelRect),
        Slots::Bind("close", &P::__closeBtn),
        Slots::Bind("title", &P::_upgradePopup_Title),
        Slots::Bind("icon", &P::_upgradePopup_UpgradeIconImage),
        Slots::Bind("highlight", &P::_upgradePopup_HighLightBGIconImg),
        Slots::Bind("sparkle", &P::_upgradePopup_SucssesUpgradeParticle),
        Slots::Bind("info_panel", &P::_upgradePopup_InfoPanel),
        Slots::Bind("info_panel", &P::_upgradePopup_InfoBackgroundImage),
        Slots::Bind("info_text", &P::_upgradePopup_UpgradeInfoTxt),
        Slots::Bind("arrows", &P::_upgradePopup_UpIconImageParent),
        Slots::Bind("desc", &P::_upgradePopup_UpgradeDecriptionTxt),
        Slots::Bind("ad", &P::_upgradePopup_ConfirmAdBtn),
        Slots::Bind("ad_text", &P::_upgradePopup_ConfirmAdBtnTxt),
        Slots::Bind("confirm", &P::_upgradePopup_ConfirmBtn),
        Slots::Uses<ui::Text>("confirm_text"),
        Slots::Bind("confirm_icon", &P::_upgradePopup_ConfirmBtnIconImg),
    });
    return slots;
}

const ScreenSlots<ChangeCarColorPopupMenu>& PaintPopupSlots() {
    using Slots = ScreenSlots<ChangeCarColorPopupMenu>;
    using P = ChangeCarColorPopupMenu;
    // "colours" is listed without a component type because only the node itself is needed:
    // BuildPaintPopup collects the buttons beneath it. The number of swatches is thus set by the
    // screen, not by this table.
    static const Slots slots({
        Slots::Bind("backdrop", &P::__backGround),
        Slots::Bind("panel", &P::__panelRect),
        Slots::Bind("close", &P::__closeBtn),
        Slots::Bind("title", &P::_ChangeColorPopUp_Title_Txt),
        Slots::Uses<ui::RawImage>("car_image"),
        Slots::Bind("spray", &P::_ChangeColorPopUp_SprayParticle),
        Slots::Uses("colours"),
        Slots::Bind("check", &P::_ChangeColorPopUp_checkMark),
        Slots::Bind("cancel", &P::_ChangeColorPopUp_Cancel_Btn),
        Slots::Bind("confirm", &P::_ChangeColorPopUp_Confirm_Btn),
        Slots::Uses<ui::Text>("confirm_text"),
        Slots::Bind("confirm_icon", &P::_confirmIcon),
    });
    return slots;
}

const ScreenSlots<ChangeWheelRingPopupMenu>& RimPopupSlots() {
    using Slots = ScreenSlots<ChangeWheelRingPopupMenu>;
    using P = ChangeWheelRingPopupMenu;
    // "rim_list" is the window the rims are seen through and "rim_content" is the rect that moves
    // behind it. BuildRimPopup joins the two into a scrolling list.
    static const Slots slots({
        Slots::Bind("backdrop", &P::__backGround),
        Slots::Bind("panel", &P::__panelRect),
        Slots::Bind("close", &P::__closeBtn),
        Slots::Bind("title", &P::_ChangeWheelRingPopUp_Title_Txt),
        Slots::Uses<ui::RawImage>("car_image"),
        Slots::Uses("rim_list"),
        Slots::Uses("rim_content"),
        Slots::Bind("confirm", &P::_ChangeWheelRingPopUp_Confirm_Btn),
        Slots::Uses<ui::Text>("confirm_text"),
        Slots::Bind("confirm_icon", &P::_confirmIcon),
    });
    return slots;
}

const ScreenSlots<RecyclerScrollRectItemCell>& RimCellSlots() {
    using Slots = ScreenSlots<RecyclerScrollRectItemCell>;
    using C = RecyclerScrollRectItemCell;
    // A cell is an item of the rim list, not a popup, so it has no backdrop, panel or close slot.
    // "cell" is listed only so that BuildRimCell can read its size.
    static const Slots slots({
        Slots::Uses("cell"),
        Slots::Bind("ring", &C::WheelRingImg),
        Slots::Bind("highlight", &C::RingHighlightImg),
        Slots::Bind("lock", &C::lockSign),
        Slots::Bind("tick", &C::tickSign),
    });
    return slots;
}

/// The root every popup stands on: a rect over its canvas that fades as one.
template <typename Popup>
Popup& PopupRoot(engine::GameObject& root) {
    // The popup component is added last, so the rect and the canvas group are already on the
    // object when it arrives.
    root.AddComponent<ui::RectTransform>();
    root.AddComponent<ui::CanvasGroup>();
    return root.AddComponent<Popup>();
}

// Puts a TextAmount on the node that holds the slot's text. It adds a component instead of looking
// one up, so each builder calls it once per slot.
TextAmount& PriceText(const BuiltSlots& built, std::string_view slot) {
    return Get(built, slot).AddComponent<TextAmount>();
}

// The slot name is fixed, so this works only for a screen whose table lists "car_image": the car,
// paint and rim popups.
CarShowroomPicture& CarPicture(const BuiltSlots& built) {
    return Get(built, "car_image").AddComponent<CarShowroomPicture>();
}

void BuildCarPopup(engine::GameObject& root) {
    auto& popup = PopupRoot<CarPopupMenu>(root);
    // The build comes first because the two lines after it look up nodes in its result. They fill
    // the members that the slot table leaves out, since those components are added in code.
    const BuiltSlots built = menu_screens::Build(root, kCarPopup, CarPopupSlots(), popup);
    popup._CarPopup_CarImage_Img = &CarPicture(built);
    popup._CarPopup_ConfirmBtn_Txt = &PriceText(built, "confirm_text");
}

void BuildCarLockPopup(engine::GameObject& root) {
    auto& popup = PopupRoot<CarIsLockPopupMenu>(root);
    // The result is not kept: every slot of this table is bound to a member, so nothing is left to
    // fetch by name.
    menu_screens::Build(root, kCarLockPopup, CarLockPopupSlots(), popup);
}

/// The info panel swells and settles when an upgrade succeeds.
engine::render::Animator& SuccessPulse(engine::GameObject& panel) {
    auto& animator = panel.AddComponent<engine::render::Animator>();
    animator.AddState("Idle", {});
    // The scale runs from 1 up to 1.25 at 0.15 s and back to 1 at 0.4 s. It starts and ends at the
    // resting size, so the panel does not jump on entering or leaving the state. The last key
    // matches the duration; change the two together.
    animator.AddState("Pulse", {.duration = 0.4f,
                                .scale = engine::render::Curve{{0, 1}, {0.15f, 1.25f}, {0.4f, 1}},
                                .next = "Idle"});
    // The trigger name is the popup class's own constant, so a rename there reaches the animator
    // as well.
    animator.AddTrigger(UpgradeCarPopupMenu::kPulseTrigger, "Pulse");
    return animator;
}

void BuildUpgradePopup(engine::GameObject& root) {
    auto& popup = PopupRoot<UpgradeCarPopupMenu>(root);
    const BuiltSlots built = menu_screens::Build(root, kUpgradePopup, UpgradePopupSlots(), popup);
    popup._upgradePopup_ConfirmBtnTxt = &PriceText(built, "confirm_text");
    // The pulse goes on the info panel alone, so the rest of the popup keeps its size while it
    // plays.
    popup._upgradePopup_upArrowAnimSuccessUpgrade = &SuccessPulse(Get(built, "info_panel"));
}

/// The swatches are laid out left to right and read right to left: the rightmost one is the
/// palette's first colour.
void BuildPaintPopup(engine::GameObject& root) {
    auto& popup = PopupRoot<ChangeCarColorPopupMenu>(root);
    const BuiltSlots built = menu_screens::Build(root, kPaintPopup, PaintPopupSlots(), popup);
    popup._ChangeColorPopUp_CarImage_Img = &CarPicture(built);
    popup._ChangeColorPopUp_ConfirmBtn_Txt = &PriceText(built, "confirm_text");
    auto swatches = Get(built, "colours").GetComponentsInChildren<ui::Button>(true);
    // With swatches A B C D laid out from the left, the list becomes D C B A, so index 0 is D, the
    // rightmost. The order of the buttons under "colours" therefore decides which index each one
    // gets; moving a swatch in the screen changes its index.
    std::ranges::reverse(swatches);
    for (ui::Button* swatch : swatches) popup._ChangeColorPopUp_SelecColorBtns_Btns.emplace_back(swatch);
    // This goes through a member that the slot table binds, so it has to come after the build, and
    // the screen must supply the "spray" slot.
    auto& spray = popup._ChangeColorPopUp_SprayParticle->gameObject()
                      .AddComponent<engine::render::Animator>();
    spray.AddState("Idle", {});
    // Unlike the upgrade pulse, this starts below the resting size: 0.4 at once, 1.15 at 0.2 s,
    // then 1 at 0.35 s, where the state ends. The spray seems to burst out and settle.
    spray.AddState("Spray", {.duration = 0.35f,
                             .scale = engine::render::Curve{{0, 0.4f}, {0.2f, 1.15f}, {0.35f, 1}},
                             .next = "Idle"});
    spray.AddTrigger(ChangeCarColorPopupMenu::kSprayTrigger, "Spray");
    popup._sprayAnimator = &spray;
}

void BuildRimPopup(engine::GameObject& root) {
    auto& popup = PopupRoot<ChangeWheelRingPopupMenu>(root);
    const BuiltSlots built = menu_screens::Build(root, kRimPopup, RimPopupSlots(), popup);
    popup._ChangeWheelRingPopUp_CarImage_Img = &CarPicture(built);
    popup._ChangeWheelRingPopUp_ConfirmBtn_Txt = &PriceText(built, "confirm_text");
    // The mask, the scroller, the recycling list and the rim list all sit on this one node. Each
    // is handed to the next: the content to the scroller, the scroller to the recycling list, that
    // list to the rim list, and the rim list to the popup.
    engine::GameObject& viewport = Get(built, "rim_list");
    viewport.AddComponent<ui::RectMask2D>();
    auto& scroll = viewport.AddComponent<ui::ScrollRect>();
    scroll.SetContent(&Get<ui::RectTransform>(built, "rim_content"));
    // Turns the vertical axis off, so the rims do not move up or down when dragged.
    scroll.SetScrolls(ui::Axis::Vertical, false);
    auto& list = viewport.AddComponent<RecyclableScrollRect>();
    list.scrollRect = &scroll;
    // The cell template is found by name while the popup is being built, so it must be registered
    // by then. RegisterTemplates puts it ahead of the rim popup.
    list.cellTemplate = root.engine().templates().Find(RecyclerScrollRectItemCell::kTemplateName);
    auto& rims = viewport.AddComponent<RecyclableScrollerWheelRing>();
    rims._recyclableScrollRect = &list;
    popup._RecyclableScrollerWheelRing = &rims;
}

/// The cell's rect takes the size of its "cell" node; the cell takes taps as one button.
void BuildRimCell(engine::GameObject& root) {
    auto& rect = root.AddComponent<ui::RectTransform>();
    root.AddComponent<ui::Button>();
    auto& cell = root.AddComponent<RecyclerScrollRectItemCell>();
    const BuiltSlots built = menu_screens::BuildUnder(root, kRimCell, RimCellSlots(), cell);
    // The size can be read only after the build, because it comes from the screen's "cell" node.
    // Resizing that node in the screen is enough to resize the cell; no number here needs
    // changing.
    rect.SetSizeDelta(Get<ui::RectTransform>(built, "cell").sizeDelta());
}

}  // namespace

// The checks come from the same tables the builders use, so a slot added to a table is covered
// here without further work. A new screen needs its own row.
std::vector<menu_screens::KnownScreen> Screens() {
    using menu_screens::Checks;
    return {
        {kCarPopup, Checks(CarPopupSlots())},
        {kCarLockPopup, Checks(CarLockPopupSlots())},
        {kUpgradePopup, Checks(UpgradePopupSlots())},
        {kPaintPopup, Checks(PaintPopupSlots())},
        {kRimPopup, Checks(RimPopupSlots())},
        {kRimCell, Checks(RimCellSlots())},
    };
}

// Each template name comes from the class its builder adds to the root, which keeps name and
// component together. The rim cell is registered before the rim popup, whose builder looks it up;
// keep that order.
void RegisterTemplates(engine::TemplateRegistry& templates) {
    templates.Register(CarPopupMenu::kTemplateName, &BuildCarPopup);
    templates.Register(CarIsLockPopupMenu::kTemplateName, &BuildCarLockPopup);
    templates.Register(UpgradeCarPopupMenu::kTemplateName, &BuildUpgradePopup);
    templates.Register(ChangeCarColorPopupMenu::kTemplateName, &BuildPaintPopup);
    templates.Register(RecyclerScrollRectItemCell::kTemplateName, &BuildRimCell);
    templates.Register(ChangeWheelRingPopupMenu::kTemplateName, &BuildRimPopup);
}

}  // namespace garage_popups
