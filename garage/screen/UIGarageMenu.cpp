// Drawing the garage screen and forwarding its presses.
#include "garage/screen/UIGarageMenu.h"

#include "core/AudioManager.h"
#include "core/KelMath.h"
#include "core/Texts.h"
#include "driving/car/Car.h"
#include "engine/ui/LayoutRebuilder.h"
#include "garage/GarageManager.h"
#include "garage/screen/UpgradeItemCard.h"
#include "menus/UIManager.h"
#include "menus/UIPopupManager.h"

namespace {

/// Calls the garage's operation when the garage exists.
template <typename Call>
void ToGarage(Call call) {
    if (GarageManager* garage = GarageManager::Instance.Get()) call(*garage);
}

// A null name switches the whole picture object off, so the icon of the car drawn before does not
// stay on screen. The pointer is only read during the call.
void ShowPicture(engine::ui::Image& image, const std::string* sprite) {
    image.gameObject().SetActive(sprite != nullptr);
    if (sprite) image.SetSprite(*sprite);
}

}  // namespace

void UIGarageMenu::Awake() { WirePresses(); }

// Adds listeners without removing earlier ones, so it must run once per screen; a second run would
// make each press act twice. The listeners hold no pointer to the garage or the managers but look
// them up at the press, and a press with none present does nothing.
void UIGarageMenu::WirePresses() {
    _startBtn->onClick().AddListener([] {
        AudioManager::PlaySound(kStartSound);
        ToGarage([](GarageManager& garage) { garage.ReqToStart(); });
    });
    _BuyCarBtn->onClick().AddListener([] {
        AudioManager::PlaySound(kBuySound);
        ToGarage([](GarageManager& garage) { garage.ReqToBuyCar(); });
    });
    for (int slot = 0; slot < static_cast<int>(_upgradeItemCards.size()); ++slot) {
        UpgradeItemCard& card = *_upgradeItemCards[static_cast<std::size_t>(slot)];
        // The slot number is captured by value, because the loop variable is gone by the time of a
        // press.
        card._upgradeBtn->onClick().AddListener(
            [slot] { ToGarage([slot](GarageManager& garage) { garage.ReqToUpgradeItem(slot); }); });
        card._downgradeBtn->onClick().AddListener([slot] {
            ToGarage([slot](GarageManager& garage) { garage.ReqToDowngradeItem(slot); });
        });
    }
    _paintBtn->onClick().AddListener(
        [] { ToGarage([](GarageManager& garage) { garage.ReqToChangeCarColor(); }); });
    _rimsBtn->onClick().AddListener(
        [] { ToGarage([](GarageManager& garage) { garage.OpenChangewheelRingPopup(); }); });
    _historyBtnWhenPurchased->onClick().AddListener(
        [] { ToGarage([](GarageManager& garage) { garage.ReqToShowCarStory(); }); });
    _homeBtn->onClick().AddListener([] {
        if (UIManager::Instance) UIManager::Instance->GoToHomeMenu();
    });
    // This field refers to the object, which the garage shows or hides, so the button has to be
    // fetched from it; the template must put a Button there.
    _boostersBtn->GetComponent<engine::ui::Button>()->onClick().AddListener([] {
        if (UIPopupManager::Instance) UIPopupManager::Instance->ShowConsumablePopup();
    });
}

// Subscribes first and then draws the garage's current state, if it has a car. With no garage at
// this moment nothing is subscribed, and the next try comes when the screen is enabled again.
void UIGarageMenu::OnEnable() {
    GarageManager* garage = GarageManager::Instance.Get();
    if (!garage) return;
    _refresh = garage->OnScreenRefresh.Subscribe(
        [this](const GarageScreenState& state) { Draw(state); });
    _purchased = garage->OnCarPurchased.Subscribe([this] { PlayParticleSuccessPurchaseCar(); });
    // A refresh made while the screen was hidden.
    if (garage->ScreenState().car.carID >= 0) Draw(garage->ScreenState());
}

void UIGarageMenu::OnDisable() {
    // Both callbacks capture this screen, so their subscriptions are given up while it is off.
    // OnEnable takes new ones and catches up by drawing the current state.
    _refresh = {};
    _purchased = {};
}

void UIGarageMenu::Draw(const GarageScreenState& state) {
    const SelectedCarInfo& car = state.car;
    // Must come before the status switch: it stores the story that ShowStory then writes to the
    // panel, and in the other order the panel would show the story of the car before. Index 3 is
    // the kind for the fourth card.
    UpdateUIBasicItems(car.carType, car.upgradeTypes[3], static_cast<PowerSide>(car.powerSide),
                       car.space, car.carStory);
    switch (car.carStatus) {
        case CarStatus::Locked:
            UpdateUIToLockedCar();
            break;
        case CarStatus::UnLocked:
            UpdateUIToUnLockCar(car.carAmount);
            break;
        case CarStatus::Purchased:
            UpdateUIToPurchasedCar(state.topLevels, state.levelsInUse, state.codes,
                                   state.startWithAd);
            break;
    }
}

void UIGarageMenu::UpdateUIBasicItems(CarType carType, UpgradeType fourthSlot,
                                      PowerSide powerSide, int space, std::string_view story) {
    const std::string* axleIcon = nullptr;
    std::string axleText;
    // Left means the rear axle and Right the front one. Any other value leaves the icon null and
    // the text empty, which hides the picture and blanks the label.
    switch (powerSide) {
        case PowerSide::TwoPower:
            axleIcon = &_twoPowerSideIconSp;
            axleText = Texts::Get("garage_axle_both");
            break;
        case PowerSide::Left:
            axleIcon = &_leftPowerSideIconSp;
            axleText = Texts::Get("garage_axle_rear");
            break;
        case PowerSide::Right:
            axleIcon = &_rightPowerSideIconSp;
            axleText = Texts::Get("garage_axle_front");
            break;
    }
    ShowPicture(*_powerSideIconImg, axleIcon);
    _powerSideTextTxt->SetText(axleText);

    // Other car types pass null, which hides the icon.
    ShowPicture(*_spaceIconImg, carType == CarType::Pickup ? &_weightIconSp
                                : carType == CarType::Taxi ? &_passengerIconSp
                                                           : nullptr);
    _spaceTextTxt->SetText(KelTools::Math::KelMath::ToStingInt3Space(space));
    // Copied into a string of the screen's own, since the view need not outlive this call while
    // ShowStory and selectedCarhistory() read the text later.
    _selectedCarhistory = std::string(story);

    UpgradeItemCard& fourth = *_upgradeItemCards[3];
    switch (fourthSlot) {
        case UpgradeType::Barband:
            fourth.SetItemBase(Texts::Get("garage_upgrade_strap"), _barBandUpgradeIcon);
            break;
        case UpgradeType::Rotate:
            fourth.SetItemBase(Texts::Get("garage_upgrade_rotate"), _RotateUpgradeIcon);
            break;
        case UpgradeType::StickingToRoad:
            fourth.SetItemBase(Texts::Get("garage_upgrade_grip"), _StickingToRoadUpgradeIcon);
            break;
        default:
            // Clears the title and hides the icon, so the fourth kind of the previous car does not
            // remain.
            fourth.SetItemBase({}, {});
            break;
    }
    LayOut();
}

// Switches between the two layouts of the panel: the story text for a car not owned, or the story
// button, upgrade cards and start button for an owned one. The buy button is left to the callers,
// because a locked car and an open one differ in it.
void UIGarageMenu::ShowStory(bool owned) {
    _historyBtnWhenPurchased->gameObject().SetActive(owned);
    _historyPanelWhenNotPurchased->SetActive(!owned);
    _historyPanelTextWhenNotPurchased->SetText(_selectedCarhistory);
    _upgradePanel->SetActive(owned);
    _startBtn->gameObject().SetActive(owned);
}

void UIGarageMenu::UpdateUIToLockedCar() {
    ShowStory(false);
    _BuyCarBtn->gameObject().SetActive(false);
    _notifyAdOnStartBtn->SetActive(false);
    LayOut();
}

void UIGarageMenu::UpdateUIToUnLockCar(int carAmount) {
    ShowStory(false);
    // The price is written before the button appears, so it never shows with another car's price.
    _BuyCarTxt->setText(std::to_string(carAmount));
    _BuyCarBtn->gameObject().SetActive(true);
    _notifyAdOnStartBtn->SetActive(false);
    LayOut();
}

void UIGarageMenu::UpdateUIToPurchasedCar(const std::array<int, 4>& topLevels,
                                          const std::array<int, 4>& levelsInUse,
                                          const std::array<int, 4>& codes, bool startAdMark) {
    ShowStory(true);
    _BuyCarBtn->gameObject().SetActive(false);
    // The same index picks the card, its code and both its levels, so all four arrays must keep
    // the slot order.
    for (std::size_t slot = 0; slot < _upgradeItemCards.size(); ++slot)
        DrawCard(*_upgradeItemCards[slot], codes[slot], levelsInUse[slot], topLevels[slot]);
    _notifyAdOnStartBtn->SetActive(startAdMark);
    LayOut();
}

void UIGarageMenu::DrawCard(UpgradeItemCard& card, int code, int levelInUse,
                            int topLevel) const {
    // Levels count from 0 but are shown from 1: level 2 in use with top level 5 reads "3 / 6".
    const std::string levelText =
        std::to_string(levelInUse + 1) + " / " + std::to_string(topLevel + 1);
    // Level 0 is the lowest, so there is nothing below it to step down to.
    const bool canDowngrade = levelInUse > 0;
    // -1 has to be tested before the general negative case, which would otherwise draw the ad
    // offer as a top level.
    if (code == -1) {
        card.UpdateItems(false, canDowngrade, false, _UpgradeBtnBGAds, levelText, _AdsIcon,
                         Texts::Get("garage_upgrade_free"));
    } else if (code < 0) {
        // Takes every negative code except -1. The empty background also makes the card hide its
        // level text, so the levels passed here are not seen.
        card.UpdateItems(false, canDowngrade, true, {}, levelText, {},
                         Texts::Get("garage_upgrade_top"));
    } else if (code == 0) {
        // A free step shows only the arrow on the green button, with no icon and no text.
        card.UpdateItems(true, canDowngrade, false, _UpgradeBtnBGGreen, levelText, {}, {});
    } else {
        // A positive code is the price itself: 1500 shows the coin icon and "1500".
        card.UpdateItems(false, canDowngrade, false, _UpgradeBtnBGGreen, levelText, _CoinIcon,
                         std::to_string(code));
    }
}

void UIGarageMenu::PlayParticleSuccessPurchaseCar() { _successPurchaseCarPaticle->SetActive(true); }

void UIGarageMenu::LayOut() {
    // Texts and switched parts change the panel's size, so each drawing method calls this last.
    // Drawing a car therefore lays the panel out twice, which lets each public update also be used
    // alone.
    engine::ui::LayoutRebuilder::ForceRebuildLayoutImmediate(*_downCarInfoPanelrectTransform);
}
