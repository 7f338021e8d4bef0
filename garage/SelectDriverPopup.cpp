// Filling and wiring the driver popup, and its template from data/ui/screens/select-driver.json.
#include "garage/SelectDriverPopup.h"

#include "backend/PlayerHistoryLog.h"
#include "core/AudioManager.h"
#include "core/GameManager.h"
#include "core/KelMath.h"
#include "core/Texts.h"
#include "engine/core/Log.h"
#include "engine/ui/LayoutRebuilder.h"
#include "garage/DriverManager.h"
#include "menus/MenuScreens.h"
#include "menus/UIPopupManager.h"
#include "menus/widgets/GrayscaleUI.h"

namespace {

using Popup = SelectDriverPopup;
using ButtonField = engine::Ref<engine::ui::Button> Popup::*;
using TextField = engine::Ref<engine::ui::Text> Popup::*;

// Indexed by driver id, so the order must stay that of the ids: DriverButton(3) gives d3_btn.
constexpr std::array<ButtonField, drivers_name::kCount> kDriverButtons = {
    &Popup::d0_btn, &Popup::d1_btn, &Popup::d2_btn,
    &Popup::d3_btn, &Popup::d4_btn, &Popup::d5_btn};
/// Index n − 1 for driver n.
constexpr std::array<ButtonField, drivers_name::kCount - 1> kBuyButtons = {
    &Popup::_buyItem1_btn, &Popup::_buyItem2_btn, &Popup::_buyItem3_btn, &Popup::_buyItem4_btn,
    &Popup::_buyItem5_btn};
// Same order as kBuyButtons, so n − 1 picks a driver's button and its price text together.
constexpr std::array<TextField, drivers_name::kCount - 1> kBuyTexts = {
    &Popup::_buusItem1_txt, &Popup::_buusItem2_txt, &Popup::_buusItem3_txt,
    &Popup::_buusItem4_txt, &Popup::_buusItem5_txt};

}  // namespace

const std::string& SelectDriverPopup::ShownName(DriversName name) {
    switch (name) {
        case DriversName::Farhad: return Texts::Get("driver_name_farhad");
        case DriversName::Fereydoon: return Texts::Get("driver_name_fereydoon");
        case DriversName::Farnoosh: return Texts::Get("driver_name_farnoosh");
        case DriversName::Ghazal: return Texts::Get("driver_name_ghazal");
        case DriversName::Soraya: return Texts::Get("driver_name_soraya");
        case DriversName::Ahoo: return Texts::Get("driver_name_ahoo");
    }
    // The function returns a reference, so the empty name for a value outside the enum has to
    // outlive the call.
    static const std::string none;
    return none;
}

// Null for an id outside 0 to 5. The loops over the drivers stay in that range and dereference the
// result directly; SelectDriver, which may get any id, tests it.
engine::ui::Button* SelectDriverPopup::DriverButton(int driverId) const {
    if (driverId < 0 || driverId >= drivers_name::kCount) return nullptr;
    return (this->*kDriverButtons[static_cast<std::size_t>(driverId)]).Get();
}

// Fills and wires the popup before it becomes visible: the starting driver, the driver buttons,
// the sale state, then the confirm button. A driver press only moves the highlight; the choice
// reaches DriverManager when confirm is pressed.
void SelectDriverPopup::Show(int setedDriverID, Action onClosePopupAction) {
    onClosePopup = std::move(onClosePopupAction);
    _activeBtnBackground->gameObject().SetActive(false);
    // Off until SelectDriver finds a button for the id, so opening with an id such as -1 leaves
    // nothing to confirm. This must come before that call, which turns it on.
    _confirmBtn->SetInteractable(false);
    SelectDriver(setedDriverID);
    for (int n = 0; n < drivers_name::kCount; ++n) {
        engine::ui::Button& button = *DriverButton(n);
        // Show may run again on the same popup; without this, one press would play the sound and
        // select once for each earlier call.
        button.onClick().RemoveAllListeners();
        button.onClick().AddListener(WhileShowing([this, n] {
            AudioManager::PlaySound(kClickSound);
            SelectDriver(n);
        }));
    }
    UpdatePopup();
    _confirmBtn->onClick().RemoveAllListeners();
    _confirmBtn->onClick().AddListener(WhileShowing([this] {
        // Reads the member at the press, so it takes the driver highlighted last, not the one the
        // popup opened with.
        if (DriverManager::Instance) DriverManager::Instance->SetDriverAdventure(_setedDriverID);
        HideAndDestroy();
    }));
    gameObject().SetActive(true);
    ShowAnimation();
}

// Moves the one shared highlight under the driver's button and records the id that confirm will
// use. Ownership is not tested here: UpdatePopup keeps the buttons of unowned drivers from being
// pressed, and BuyDriver calls this only after the purchase.
void SelectDriverPopup::SelectDriver(int driverId) {
    _activeBtnBackground->gameObject().SetActive(true);
    _setedDriverID = driverId;
    if (engine::ui::Button* button = DriverButton(driverId)) {
        _activeBtnBackground->transform().SetParent(&button->transform(), false);
        _confirmBtn->SetInteractable(true);
        _activetTextDriverName->SetText(ShownName(static_cast<DriversName>(driverId)));
    }
    engine::Transform& highlight = _activeBtnBackground->transform();
    // After the change of parent, scale, order and position are set again, so the highlight sits
    // the same way on each driver's button.
    highlight.SetLocalScale({1, 1, 1});
    highlight.SetAsLastSibling();
    _activeBtnBackground->SetAnchoredPosition({0, 0});
}

// Brings drivers 1 to 5 in line with DriverManager; driver 0 has no buy button and is left alone.
// Without a manager the five count as not owned and show a price of 0. Runs on opening and again
// after a purchase.
void SelectDriverPopup::UpdatePopup() {
    const DriverManager* drivers = DriverManager::Instance.Get();
    for (int n = 1; n < drivers_name::kCount; ++n) {
        // The buy tables start at driver 1: driver 3 is at index 2, _buyItem3_btn.
        engine::ui::Button& buy = *(this->*kBuyButtons[static_cast<std::size_t>(n - 1)]);
        const bool owned = drivers && drivers->GetDraiverhasPurchaesd(n);
        buy.gameObject().SetActive(!owned);
        engine::ui::Button& driver = *DriverButton(n);
        driver.SetInteractable(owned);
        if (auto* gray = driver.GetComponent<GrayscaleUI>()) gray->ApplyGrayscale(!owned);
        // The buy button of an owned driver is hidden by now, so it needs no price or listener.
        if (owned) continue;
        const int price = drivers ? drivers->GetDriverAmount(n) : 0;
        (this->*kBuyTexts[static_cast<std::size_t>(n - 1)])
            ->SetText(KelTools::Math::KelMath::ToStingInt3Space(price));
        // Comes after the price is set, so the button is laid out around the new text.
        engine::ui::LayoutRebuilder::ForceRebuildLayoutImmediate(engine::ui::RequireRect(buy));
        buy.onClick().RemoveAllListeners();
        buy.onClick().AddListener(WhileShowing([this, n] {
            AudioManager::PlaySound(kClickSound);
            BuyDriver(n);
        }));
    }
}

// Asks for confirmation first; the gems are taken and the driver granted only in the callback.
// Does nothing without the driver or popup manager.
void SelectDriverPopup::BuyDriver(int driverId) {
    DriverManager* drivers = DriverManager::Instance.Get();
    if (!drivers || !UIPopupManager::Instance) return;
    // Captured by the callback, so the amount charged is the one the player was asked to confirm,
    // even if the configured price changes meanwhile.
    const int price = drivers->GetDriverAmount(driverId);
    // The callback may run after this popup is gone, so it holds a reference it can test instead
    // of a bare `this`.
    const engine::Ref<SelectDriverPopup> self(this);
    UIPopupManager::Instance->ShowConfirmBuyDriverPopup(
        "driver" + std::to_string(driverId), price,
        ShownName(static_cast<DriversName>(driverId)), [self, driverId, price] {
            // Both managers are looked up again, since the pointers from the time of the question
            // may no longer hold.
            GameManager* wallet = GameManager::Instance.Get();
            DriverManager* owner = DriverManager::Instance.Get();
            // A second confirmation of a driver already bought charges nothing.
            if (!wallet || !owner || owner->GetDraiverhasPurchaesd(driverId)) return;
            // Read before the charge, so the history entry can give the balance on both sides of
            // it. With 50 gems and a price of 20 that is 50 and 30.
            const int before = wallet->Gems;
            const std::string item = "BuyDriver" + std::to_string(driverId);
            // A refused charge ends here, before the driver is granted or anything is logged.
            if (!wallet->MineGem(price, nullptr, nullptr, "Drivers", item, false)) return;
            owner->SetPurchasedDriver(driverId);
            if (PlayerHistoryLog::Instance)
                PlayerHistoryLog::Instance->ContentUnlocked("driver", std::to_string(driverId),
                                                            "Drivers", item, "", "gems", price,
                                                            before, wallet->Gems);
            // The purchase stands without the popup; only the redraw needs it.
            if (self) {
                // Highlights the new driver, but the adventure driver changes only with confirm.
                self->SelectDriver(driverId);
                // Must follow SetPurchasedDriver: it reads ownership again to hide the buy button
                // and make the driver choosable.
                self->UpdatePopup();
            }
            if (UIPopupManager::Instance) UIPopupManager::Instance->ShowFallingConfettiParicle();
        });
}

// --- Template -----------------------------------------------------------------------------------

const ScreenSlots<SelectDriverPopup>& SelectDriverSlots() {
    using Slots = ScreenSlots<SelectDriverPopup>;
    using P = SelectDriverPopup;
    // Built on the first call and shared by later ones. Each entry ties a slot name of the screen
    // template to the member it fills, so a renamed slot has to change in both places.
    static const Slots slots({
        Slots::Bind("backdrop", &P::__backGround),
        Slots::Bind("panel", &P::__panelRect),
        Slots::Bind("close", &P::__closeBtn),
        Slots::Bind("driver_0", &P::d0_btn),
        Slots::Bind("driver_1", &P::d1_btn),
        Slots::Bind("driver_2", &P::d2_btn),
        Slots::Bind("driver_3", &P::d3_btn),
        Slots::Bind("driver_4", &P::d4_btn),
        Slots::Bind("driver_5", &P::d5_btn),
        Slots::Bind("buy_1", &P::_buyItem1_btn),
        Slots::Bind("buy_2", &P::_buyItem2_btn),
        Slots::Bind("buy_3", &P::_buyItem3_btn),
        Slots::Bind("buy_4", &P::_buyItem4_btn),
        Slots::Bind("buy_5", &P::_buyItem5_btn),
        Slots::Bind("buy_1_text", &P::_buusItem1_txt),
        Slots::Bind("buy_2_text", &P::_buusItem2_txt),
        Slots::Bind("buy_3_text", &P::_buusItem3_txt),
        Slots::Bind("buy_4_text", &P::_buusItem4_txt),
        Slots::Bind("buy_5_text", &P::_buusItem5_txt),
        Slots::Bind("highlight", &P::_activeBtnBackground),
        Slots::Bind("name", &P::_activetTextDriverName),
        Slots::Bind("confirm", &P::_confirmBtn),
    });
    return slots;
}

// Binds the template's parts first, because the loop below reaches the driver buttons through the
// bound members. The gray component must be there before UpdatePopup runs, which skips the graying
// of a button without it.
void BuildSelectDriverPopup(engine::GameObject& root) {
    SelectDriverPopup& popup =
        menu_screens::Build(root, SelectDriverPopup::kScreenName, SelectDriverSlots());
    // A driver not owned yet is drawn gray.
    for (const ButtonField field : kDriverButtons)
        (popup.*field)->gameObject().AddComponent<GrayscaleUI>();
}
