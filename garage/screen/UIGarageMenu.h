// The garage screen of the main menu: the lower info panel of the car chosen in the car list (its
// driven axle and capacity; its story with a buy button while it is not owned, or its four
// upgrade cards once it is), the start button with its ad mark, and the paint, rims, story, home
// and booster buttons. It draws only what the garage hands it and forwards every press to it.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "garage/CarData.h"
#include "menus/TextAmount.h"

enum class PowerSide;
struct GarageScreenState;
class UpgradeItemCard;
namespace RecyclableScroolKel {
class RecyclableScrollNotFixSize;
}

class UIGarageMenu : public engine::Component {
public:
    static constexpr const char* kStartSound = "Start btn";
    static constexpr const char* kBuySound = "Regular btn click";

    // Template data.
    engine::Ref<engine::ui::Button> _startBtn;
    engine::Ref<engine::GameObject> _notifyAdOnStartBtn;
    /// In slot order: motor, tire, spring and the car's fourth kind.
    std::array<engine::Ref<UpgradeItemCard>, 4> _upgradeItemCards;
    /// Laid out again after every drawing.
    engine::Ref<engine::ui::RectTransform> _downCarInfoPanelrectTransform;
    engine::Ref<engine::ui::Image> _powerSideIconImg;
    engine::Ref<engine::ui::Text> _powerSideTextTxt;
    std::string _leftPowerSideIconSp = "axle_rear";
    std::string _rightPowerSideIconSp = "axle_front";
    std::string _twoPowerSideIconSp = "axle_both";
    engine::Ref<engine::ui::Image> _spaceIconImg;
    engine::Ref<engine::ui::Text> _spaceTextTxt;
    std::string _weightIconSp = "icon_weight";
    std::string _passengerIconSp = "icon_passenger";
    engine::Ref<engine::ui::Button> _historyBtnWhenPurchased;
    engine::Ref<engine::GameObject> _historyPanelWhenNotPurchased;
    engine::Ref<engine::ui::Text> _historyPanelTextWhenNotPurchased;
    engine::Ref<engine::ui::Button> _BuyCarBtn;
    engine::Ref<TextAmount> _BuyCarTxt;
    engine::Ref<engine::GameObject> _upgradePanel;
    std::string _RotateUpgradeIcon = "upgrade_rotate";
    std::string _StickingToRoadUpgradeIcon = "upgrade_grip";
    std::string _barBandUpgradeIcon = "upgrade_strap";
    std::string _CoinIcon = "btn_coin_icon";
    std::string _AdsIcon = "icon_ad";
    std::string _UpgradeBtnBGGreen = "upgrade_btn_green";
    std::string _UpgradeBtnBGAds = "upgrade_btn_ad";
    /// Shown after a car purchase or a broken lock.
    engine::Ref<engine::GameObject> _successPurchaseCarPaticle;
    /// Shown by the garage once nitro is unlocked.
    engine::Ref<engine::GameObject> _boostersBtn;
    engine::Ref<engine::ui::Button> _paintBtn;
    engine::Ref<engine::ui::Button> _rimsBtn;
    engine::Ref<engine::ui::Button> _homeBtn;
    /// The car list above the panel, for the garage to fill.
    engine::Ref<RecyclableScroolKel::RecyclableScrollNotFixSize> _carList;

    /// The story of the shown car, for the story panel.
    const std::string& selectedCarhistory() const { return _selectedCarhistory; }

    /// What every car shows: the driven axle, the capacity (weight for a pickup, seats for a
    /// taxi, nothing otherwise), the fourth card's name and icon; the story is kept.
    void UpdateUIBasicItems(CarType carType, UpgradeType fourthSlot, PowerSide powerSide,
                            int space, std::string_view story);
    /// A car the switches have not opened: its story and nothing to press.
    void UpdateUIToLockedCar();
    /// An open car: its story and the buy button with the coin price.
    void UpdateUIToUnLockCar(int carAmount);
    /// An owned car: the story button, the four cards drawn by their price codes (0 a free
    /// step, a coin price, -2 top level, -1 free with an ad) and the start button.
    void UpdateUIToPurchasedCar(const std::array<int, 4>& topLevels,
                                const std::array<int, 4>& levelsInUse,
                                const std::array<int, 4>& codes, bool startAdMark);
    void PlayParticleSuccessPurchaseCar();
    /// Draws a refresh of the shown car.
    void Draw(const GarageScreenState& state);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void DrawCard(UpgradeItemCard& card, int code, int levelInUse, int topLevel) const;
    void ShowStory(bool owned);
    void LayOut();
    void WirePresses();

    std::string _selectedCarhistory;
    engine::Subscription _refresh;
    engine::Subscription _purchased;
};
