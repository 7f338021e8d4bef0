// What the player buys for a car in the garage, through the wallet: cars for coins, locks broken
// with gems, upgrade levels for coins or a rewarded ad, free level changes, paint and rims; and
// the screen refresh that prices each upgrade slot.
#include <algorithm>
#include <memory>

#include "ads/KelAdsManager.h"
#include "backend/AccountManager.h"
#include "backend/PlayerHistoryLog.h"
#include "core/AudioManager.h"
#include "core/GameManager.h"
#include "core/Texts.h"
#include "driving/car/Car.h"
#include "engine/platform/Services.h"
#include "garage/CarItemInGarage.h"
#include "garage/CarUpgrades.h"
#include "garage/CarsDataManager.h"
#include "garage/GarageManager.h"
#include "garage/WheelRingsManager.h"
#include "menus/ActionSlot.h"
#include "menus/AllertUI.h"
#include "menus/UIPopupManager.h"

namespace {

// Turns presses on the garage screen into purchases for the car now shown. A request method checks
// that car's status and opens a popup, whose confirm action charges the wallet or plays an ad;
// once that succeeds, the car's record in CarsDataManager is changed and the screen refreshed. The
// refresh also leaves the slot prices and the slot offered for an ad in members that the next
// upgrade press reads, so it has to run before that press. Popup actions run later, so they hold a
// Ref to the manager and look the shown car up again instead of relying on what was true at
// opening.
void DesignEvent(const std::string& text, std::optional<double> value = std::nullopt) {
    engine::platform::Services::GameAnalytics().DesignEvent(text, value);
}

/// A popup's confirm that charges once: a second press while the popup hides is ignored, a
/// press after a purchase that did not go through (too few coins) tries again.
struct ChargeOnce {
    // Lambdas capture this struct by value, so the flag sits behind a shared pointer: a mark made
    // through one copy is seen by the others. It also lets mark() be const, as a captured copy is
    // inside a lambda that is not mutable.
    std::shared_ptr<bool> charged = std::make_shared<bool>(false);
    bool done() const { return *charged; }
    void mark() const { *charged = true; }
};

// Gives 0 when there is no wallet, so the history line of an upgrade bought with an ad can still
// be written.
int Coins() { return GameManager::Instance ? GameManager::Instance->Coins : 0; }

}  // namespace

// --- The screen refresh ---

void GarageManager::calculateValueForSetCarToUI(UpgradeCarPowerUIMetod mode) {
    Log("INDEX CAR: " + std::to_string(_selectedCarOrderInCsArray));
    const ShowroomCar* shown = Shown();
    // Leaving here keeps the last screen state and prices as they were, and no refresh event is
    // sent.
    if (!shown || !CarsDataManager::Instance) return;
    GarageScreenState state;
    state.mode = mode;
    state.car = GetSelectCarInfo(_selectedCarOrderInCsArray);
    // Both are cleared before the status is looked at, so a car that is not bought cannot inherit
    // the prices or the ad offer of the car shown before it.
    _selectedItemForUpgradeWithAd = -1;
    _selectedCarUpgradeAmounts = {};
    if (state.car.carStatus == CarStatus::Purchased) {
        _selectedCarOrderPurchased = _selectedCarOrderInCsArray;
        const Car& car = *shown->car;
        const CarData record = CarsDataManager::Instance->GetCarData(car.carID);
        const int stages = static_cast<int>(car.barbands.size());
        _selectedCarUpgradeAmounts = CarUpgrades::SlotPrices(car, record);
        // The screen gets a copy of the prices. The ad slot is overwritten in this copy further
        // down, while the member keeps the coin price, which ReqToUpgradeItem hands to the popup
        // beside the ad offer.
        state.codes = _selectedCarUpgradeAmounts;
        for (std::size_t slot = 0; slot < state.codes.size(); ++slot) {
            const CarUpgrades::SlotLevels levels =
                CarUpgrades::Read(record, state.car.upgradeTypes[slot], stages);
            state.topLevels[slot] = levels.top;
            state.levelsInUse[slot] = levels.inUse;
        }
        // The ad goes to the cheapest slot whose price is above the minimum and not above the
        // maximum; on a tie the lower slot keeps it. With a window of 100 to 500 and prices 600,
        // 300, 200, 200, slot 0 is too dear, slot 1 is taken first, slot 2 replaces it, and slot 3
        // is not cheaper, so slot 2 gets the ad.
        if (AdReady()) {
            for (std::size_t slot = 0; slot < state.codes.size(); ++slot) {
                const int price = state.codes[slot];
                // Codes below 1 are not prices, so the first test keeps them out even if the
                // minimum is set below zero.
                const bool inWindow = price >= 1 && price > _rangeMinCoinForUpgradeWithAd &&
                                      price <= _rangeMaxCoinForUpgradeWithAd;
                const bool cheaper =
                    _selectedItemForUpgradeWithAd < 0 ||
                    price < state.codes[static_cast<std::size_t>(_selectedItemForUpgradeWithAd)];
                if (inWindow && cheaper) _selectedItemForUpgradeWithAd = static_cast<int>(slot);
            }
            // Written after the loop, so the comparisons above see real prices. The test also
            // keeps -1 from being cast to a huge index when no slot qualified.
            if (_selectedItemForUpgradeWithAd >= 0)
                state.codes[static_cast<std::size_t>(_selectedItemForUpgradeWithAd)] = kFreeWithAd;
        }
        state.startWithAd = StartOffersAd();
    }
    // Stored before the event goes out, so a listener that reads the manager's state sees the same
    // values as the one it is handed.
    _screen = state;
    OnScreenRefresh.Invoke(_screen);
}

// --- Upgrade slots ---

std::optional<GarageManager::ShownSlot> GarageManager::OwnedSlot(int slot) {
    // The gate for the upgrade actions: it gives a value for slots 0 to 3 of a shown, bought car
    // that has an upgrade type at that place, and nullopt otherwise. The levels are a snapshot and
    // do not follow later changes to the record, so a method that runs after a popup or a payment
    // calls this again.
    ShowroomCar* shown = Shown();
    if (!shown || !CarsDataManager::Instance || slot < 0 || slot >= 4) return std::nullopt;
    Car& car = *shown->car;
    if (static_cast<std::size_t>(slot) >= car.upgradeTypes.size()) return std::nullopt;
    const CarData record = CarsDataManager::Instance->GetCarData(car.carID);
    if (record.CST != CarStatus::Purchased) return std::nullopt;
    const UpgradeType type = car.upgradeTypes[static_cast<std::size_t>(slot)];
    return ShownSlot{&car, type,
                     CarUpgrades::Read(record, type, static_cast<int>(car.barbands.size()))};
}

void GarageManager::StepLevelInUse(const ShownSlot& slot, int step) {
    // The records are used without a null check because the callers hold a ShownSlot from
    // OwnedSlot, which has made that check. A step of 0 is allowed and just brings the record
    // within bounds.
    CarsDataManager& records = *CarsDataManager::Instance;
    const int carId = slot.car->carID;
    // The record is first brought within its bounds, so that a damaged level moves from where
    // the screen shows it.
    if (const std::optional<UpgradeLevelFields> fields = LevelFieldsOf(slot.type)) {
        CarData record = records.GetCarData(carId);
        // Saved when a field differs, so a sound record is not rewritten. If 7 is stored and the
        // slot was read as 5, the record becomes 5 first, and a step of -1 then starts from 5
        // instead of 7.
        if (record.*(fields->inUse) != slot.levels.inUse ||
            record.*(fields->highestBought) != slot.levels.highestBought) {
            record.*(fields->inUse) = slot.levels.inUse;
            record.*(fields->highestBought) = slot.levels.highestBought;
            records.AddCarData(carId, record);
        }
    }
    records.ChangeSelectedLevelCarData(carId, slot.type, step);
    // The bar band takes the level itself and not a step. The snapshot still holds the level from
    // before the change, hence the addition.
    if (slot.type == UpgradeType::Barband) slot.car->UpgradeBarBand(slot.levels.inUse + step);
    slot.car->AddForceInGarage();
}

void GarageManager::ReqToUpgradeItem(int slot) {
    const std::optional<ShownSlot> shown = OwnedSlot(slot);
    if (!shown) return;
    // This is the price from the last refresh, not a new calculation. The index is valid because
    // OwnedSlot has limited the slot to 0 to 3.
    const int code = _selectedCarUpgradeAmounts[static_cast<std::size_t>(slot)];
    // A level bought earlier and then stepped down from is taken back without a popup or a charge:
    // with 3 bought and 1 in use, the press moves to 2.
    if (code == CarUpgrades::kFreeStep && shown->levels.inUse < shown->levels.highestBought) {
        AudioManager::PlaySound("Upgrade_Downgrade");
        StepLevelInUse(*shown, +1);
        calculateValueForSetCarToUI(UpgradeCarPowerUIMetod::WithAnimation);
        return;
    }
    if (!UIPopupManager::Instance) return;
    if (code == CarUpgrades::kTopLevel || shown->levels.inUse >= shown->levels.top) {
        UIPopupManager::Instance->ShowDoneUpgradeDialog(shown->type, shown->levels.inUse);
        return;
    }
    // What is left must be a real price. The zeros that a refresh leaves for a car not bought end
    // here too.
    if (code <= 0) return;
    const bool withAd = slot == _selectedItemForUpgradeWithAd;
    if (withAd) Log("show upgrade dialog with ad ");
    engine::Ref<GarageManager> self(this);
    ActionSlot success;
    // The coin confirm and the ad confirm share this one flag, so a level bought one way cannot be
    // bought a second time the other way from the same popup.
    const ChargeOnce once;
    // A slot number means something just for the car it was pressed on. The confirms compare this
    // id with the selected car and do nothing if another one has taken its place.
    const int carId = shown->car->carID;
    UIPopupManager::Instance->ShowUpgradeDialog(
        shown->type, shown->levels.inUse, code, withAd,
        [self, slot, success, once, carId] {
            if (self && !once.done() && self->getSelectedCarID() == carId)
                self->OnConfirmToUpgradeItemInPopup(slot, [success, once] {
                    // Marked from the success callback and not at the press, so a refused payment
                    // or an ad that was not finished leaves the popup usable.
                    once.mark();
                    success();
                });
        },
        success,
        [self, slot, success, once, carId] {
            if (self && !once.done() && self->getSelectedCarID() == carId)
                self->OnConfirmToUpgradeItemWithAdInPopup(slot, [success, once] {
                    once.mark();
                    success();
                });
        });
}

void GarageManager::OnConfirmToUpgradeItemInPopup(int slot, std::function<void()> onSuccess) {
    const std::optional<ShownSlot> shown = OwnedSlot(slot);
    GameManager* wallet = GameManager::Instance.Get();
    if (!shown || !wallet) return;
    // The price is worked out again from the current record rather than taken from the popup, so
    // the charge matches the level now reached. Bar bands have a price list of their own.
    const int price = CarUpgrades::PriceCode(
        shown->levels, shown->type == UpgradeType::Barband ? shown->car->carBarbandsUpgradesAmount
                                                           : shown->car->carUpgradesAmount);
    if (price <= 0) return;
    // Read before the charge, because the history line needs the balance from before it.
    const int coinsBefore = wallet->Coins;
    engine::Ref<GarageManager> self(this);
    wallet->MineCoin(
        price,
        [self, slot, onSuccess, price, coinsBefore] {
            if (self) self->ApplyBoughtUpgrade(slot, onSuccess, false, price, coinsBefore);
        },
        nullptr, "UpgradeCar", UpgradeTypeName(shown->type), false);
}

void GarageManager::OnConfirmToUpgradeItemWithAdInPopup(int slot, std::function<void()> onSuccess) {
    const bool online = AccountManager::Instance && AccountManager::Instance->IsConnectToNet();
    // The connection is tested before an ad is asked for, so an offline player is told about the
    // network and not about a problem with the ad. A missing AccountManager counts as offline.
    if (!online) return ShowAdDialog(GarageTexts::NoNetwork(), nullptr);
    if (!KelAdsManager::Instance) return ShowAdDialog(GarageTexts::AdProblem(), nullptr);
    engine::Ref<GarageManager> self(this);
    // The dialog comes in as a function, so its texts are fetched when the failure happens. The
    // connection is tested again then, since it can drop while the ad plays, and a lost network
    // takes precedence over the given dialog. The lambda captures nothing and can be copied into
    // callbacks that outlive this method.
    const auto failed = [](GarageTexts::Dialog (*dialog)()) {
        const bool stillOnline =
            AccountManager::Instance && AccountManager::Instance->IsConnectToNet();
        ShowAdDialog(stillOnline ? dialog() : GarageTexts::NoNetwork(), nullptr);
    };
    KelAdsManager::Instance->ShowRewardAd(
        KelAdsManager::RewardAdReqFrom::UpdateCar,
        [self, slot, onSuccess] {
            // An ad costs nothing: price 0 is passed with the balance at the time of the reward,
            // which is logged as both before and after.
            if (self) self->ApplyBoughtUpgrade(slot, onSuccess, true, 0, Coins());
        },
        [failed] { failed(&GarageTexts::AdNotWatched); },
        [failed] { failed(&GarageTexts::AdProblem); });
}

void GarageManager::ApplyBoughtUpgrade(int slot, const std::function<void()>& onSuccess, bool byAd,
                                       int price, int coinsBefore) {
    const std::optional<ShownSlot> shown = OwnedSlot(slot);
    if (!shown || shown->levels.highestBought >= shown->levels.top) return;
    CarsDataManager& records = *CarsDataManager::Instance;
    const int carId = shown->car->carID;
    // Levels are raised from the clamped values the price was read at.
    StepLevelInUse(*shown, 0);
    // The bought level rises before the level in use, so the level in use is not moved past what
    // is bought. The value returned here is the level that the history and the event report.
    const int level = records.ChangeOpenedUpgradeValue(carId, shown->type, +1);
    records.ChangeSelectedLevelCarData(carId, shown->type, +1);
    if (shown->type == UpgradeType::Barband) shown->car->UpgradeBarBand(shown->levels.inUse + 1);
    // The slots are priced again before the popup's success action runs, so the next press already
    // finds the code for the new level.
    calculateValueForSetCarToUI(UpgradeCarPowerUIMetod::WhithAnimationAndDelay);
    if (onSuccess) onSuccess();
    OnPurchasedUpgrade.Invoke();
    const std::string_view type = UpgradeTypeName(shown->type);
    // The wallet stores the new balance after this action: the balance after is worked out.
    if (PlayerHistoryLog::Instance) {
        if (byAd)
            PlayerHistoryLog::Instance->CarUpgraded(carId, type, level, "", 0, coinsBefore,
                                                    coinsBefore, "UpgradeCarAd", type);
        else
            PlayerHistoryLog::Instance->CarUpgraded(carId, type, level, "coins", price, coinsBefore,
                                                    coinsBefore - price, "UpgradeCar", type);
    }
    DesignEvent("UpgradeCar:" + std::string(CarTypeName(shown->car->carType)) + ":" +
                shown->car->carName + ":" + std::string(type) + ":" + std::to_string(level));
}

void GarageManager::ReqToDowngradeItem(int slot) {
    const std::optional<ShownSlot> shown = OwnedSlot(slot);
    // Level 0 is the floor. Stepping down leaves the highest bought level alone: a slot with 4
    // bought and 4 in use goes to 3, and ReqToUpgradeItem then gives level 4 back free of charge.
    if (!shown || shown->levels.inUse <= 0) return;
    AudioManager::PlaySound("Upgrade_Downgrade");
    StepLevelInUse(*shown, -1);
    calculateValueForSetCarToUI(UpgradeCarPowerUIMetod::WithAnimation);
}

// --- Cars ---

void GarageManager::ReqToBuyCar() {
    ShowroomCar* shown = Shown();
    if (!shown || !UIPopupManager::Instance) return;
    const SelectedCarInfo info = GetSelectCarInfo(_selectedCarOrderInCsArray);
    // Locked cars are turned away here, as they go through ReqToBrakeCarLock and are paid for in
    // gems.
    if (info.carStatus != CarStatus::UnLocked) return;
    // The camera is switched for the popup and has to be switched back: the last action given to
    // the dialog does it, and so does MarkShownCarBought after a purchase.
    shown->stage->ChangeCamera(false, 0.1);
    engine::Ref<GarageManager> self(this);
    // The stage is held by its own Ref, so the camera of the car that opened the popup is restored
    // even if another car is shown by then.
    engine::Ref<CarItemInGarage> stage = shown->stage;
    ActionSlot success;
    const int carId = info.carID;
    UIPopupManager::Instance->ShowBuyCarDialog(
        info.carShowName, info.width, info.carStory, info.texture,
        [self, success, carId] {
            if (self && self->getSelectedCarID() == carId) self->OnConfirmToBuyCarInPopUp(success);
        },
        info.carAmount, success,
        [stage] {
            if (stage) stage->ChangeCamera(true, 0.1);
        });
}

void GarageManager::OnConfirmToBuyCarInPopUp(std::function<void()> onSuccess) {
    const ShowroomCar* shown = Shown();
    GameManager* wallet = GameManager::Instance.Get();
    if (!shown || !wallet || !CarsDataManager::Instance) return;
    const Car& car = *shown->car;
    // A second press while the popup hides finds the car bought already.
    if (CarsDataManager::Instance->GetCarData(car.carID).CST == CarStatus::Purchased) return;
    const int price = car.carAmount;
    const int before = wallet->Coins;
    engine::Ref<GarageManager> self(this);
    // The id and the names are copied because the wallet's callback may run after this method has
    // returned, when the local reference to the car is gone.
    const int carId = car.carID;
    const std::string name = car.carName;
    const std::string kind(CarTypeName(car.carType));
    wallet->MineCoin(
        price,
        [self, onSuccess, carId, price, before, name, kind] {
            if (!self) return;
            if (onSuccess) onSuccess();
            self->MarkShownCarBought();
            // The balance after is calculated: 5000 coins before and a price of 3000 are logged as
            // 2000.
            if (PlayerHistoryLog::Instance)
                PlayerHistoryLog::Instance->CarBought(carId, "coins", price, before, before - price,
                                                      "BuyCar", "Buy " + name);
            // Sent after MarkShownCarBought, so the data already includes the new car. Nothing
            // here waits for the result, hence the two null callbacks.
            if (AccountManager::Instance) AccountManager::Instance->SendData(nullptr, nullptr);
            DesignEvent("BayCar:" + kind + ":" + name + ":" + std::to_string(MissionSwitches()));
        },
        nullptr, "BuyCar", "Buy " + name, false);
}

void GarageManager::ReqToBrakeCarLock(int carId, std::function<void()> redrawCell) {
    ShowroomCar* shown = Shown();
    // The id comes from the caller, so it must match the shown car; otherwise the popup would
    // describe and unlock a different car from the one asked for.
    if (!shown || !UIPopupManager::Instance || shown->car->carID != carId) return;
    const SelectedCarInfo info = GetSelectCarInfo(_selectedCarOrderInCsArray);
    if (info.carStatus != CarStatus::Locked) return;
    shown->stage->ChangeCamera(false, 0.1);
    engine::Ref<GarageManager> self(this);
    engine::Ref<CarItemInGarage> stage = shown->stage;
    ActionSlot success;
    UIPopupManager::Instance->ShowBrakeCarLockDialog(
        info.carShowName, info.width, info.carStory, info.texture,
        [self, success, carId, redrawCell] {
            if (!self) return;
            // redrawCell may be empty and is tested first. It runs before the popup's own success
            // action.
            self->OnConfirmToBrakeCarLock(carId, [success, redrawCell] {
                if (redrawCell) redrawCell();
                success();
            });
        },
        info.AmountGemToOpenLock, success,
        [stage] {
            if (stage) stage->ChangeCamera(true, 0.1);
        });
}

void GarageManager::OnConfirmToBrakeCarLock(int carId, std::function<void()> onSuccess) {
    const ShowroomCar* shown = Shown();
    GameManager* wallet = GameManager::Instance.Get();
    if (!shown || !wallet || !CarsDataManager::Instance || shown->car->carID != carId) return;
    const Car& car = *shown->car;
    // Breaking the lock makes the car bought, not just unlocked, so a second press finds it
    // purchased and takes no more gems.
    if (CarsDataManager::Instance->GetCarData(carId).CST == CarStatus::Purchased) return;
    const int price = car.amountGemToOpenLock;
    const int before = wallet->Gems;
    engine::Ref<GarageManager> self(this);
    const std::string name = car.carName;
    const std::string kind(CarTypeName(car.carType));
    wallet->MineGem(
        price,
        [self, onSuccess, carId, price, before, name, kind] {
            if (!self) return;
            self->MarkShownCarBought();
            if (PlayerHistoryLog::Instance)
                PlayerHistoryLog::Instance->CarBought(carId, "gems", price, before, before - price,
                                                      "BrackCarLock", name);
            if (AccountManager::Instance) AccountManager::Instance->SendData(nullptr, nullptr);
            DesignEvent(
                "BuyCarWithGem:" + kind + ":" + name + ":" + std::to_string(MissionSwitches()),
                price);
            // Called last, unlike in the coin purchase: it redraws the car's cell, and by now the
            // record says the car is bought.
            if (onSuccess) onSuccess();
        },
        nullptr, "BrackCarLock", name, false);
}

void GarageManager::MarkShownCarBought() {
    ShowroomCar* shown = Shown();
    if (!shown) return;
    shown->stage->ChangeCamera(true, 0.1);
    AudioManager::PlaySound("Success_purchase_car");
    // Listeners run before the record is written, so one that reads the car's status here still
    // finds it not bought.
    OnCarPurchased.Invoke();
    CarsDataManager::Instance->AddPurchasedCarData(shown->car->carID);
    // Has to follow the record change: the refresh reads the car's status and prices the upgrade
    // slots just for a purchased car.
    calculateValueForSetCarToUI(UpgradeCarPowerUIMetod::Normal);
    shown->car->AddForceInGarage();
}

void GarageManager::ReqToShowCarStory() {
    ShowroomCar* shown = Shown();
    if (!shown || !UIPopupManager::Instance) return;
    const SelectedCarInfo info = GetSelectCarInfo(_selectedCarOrderInCsArray);
    if (info.carStatus != CarStatus::Purchased) return;
    shown->stage->ChangeCamera(false, 0.1);
    engine::Ref<CarItemInGarage> stage = shown->stage;
    UIPopupManager::Instance->ShowCarStoryDialog(info.carShowName, info.width, info.carStory,
                                                 info.texture, [stage] {
                                                     if (stage) stage->ChangeCamera(true, 0.1);
                                                 });
}

void GarageManager::BuyVIPCarItemInShop(int carId) {
    // Looked up by id and not through Shown(), because the car sold in the shop need not be the
    // one on show.
    const ShowroomCar* car = ById(carId);
    if (!car || !CarsDataManager::Instance) return;
    // A car the player owns already keeps its upgrades, paint and rims.
    CarsDataManager::Instance->AddPurchasedCarData(carId);
    DesignEvent("Cars:" + std::string(CarTypeName(car->car->carType)) + ":" + car->car->carName);
    if (car->car->carType == CarType::Taxi) _taxiCarShowedInUI.push_back({carId, false});
    if (car->car->carType == CarType::Pickup) _bariCarShowedInUI.push_back({carId, false});
    // An open garage is opened again so that it takes in the new car. On other menus nothing needs
    // redrawing now.
    if (UIManager::Instance &&
        UIManager::Instance->CurrentMenuShowing() == UIManager::MainMenus::Garage)
        OpenGarage();
}

// --- Paint, rims, the shown car ---

void GarageManager::SetColorToCar(int index) {
    // A preview: the paint on the model changes, but the record does not. SetSelectedCarColor is
    // the one that stores the choice.
    if (ShowroomCar* shown = Shown()) shown->car->SetColor(index);
}

bool GarageManager::SetSelectedCarColor(int index) {
    ShowroomCar* shown = Shown();
    if (!shown || !CarsDataManager::Instance) return false;
    // With five colours the valid indexes are 0 to 4. A bad index is refused before the record is
    // touched.
    if (index < 0 || index >= static_cast<int>(shown->car->colors.size())) return false;
    CarData record = CarsDataManager::Instance->GetCarData(shown->car->carID);
    if (record.CST != CarStatus::Purchased) return false;
    // The whole record is written back, so it is read fresh just above; an older copy would undo
    // changes made to its other fields since then.
    record.CSC = index;
    CarsDataManager::Instance->AddCarData(record.CID, record);
    shown->car->SetColor(index);
    return true;
}

void GarageManager::changeRing(int ringId) {
    WheelRingsManager* rims = GetWheelRingsManager();
    if (!rims) return;
    // Shows the rim on the car without storing it, which is how the rim popup puts the fitted rim
    // back. SetSelectedCarRim is the storing counterpart.
    rims->SetRing(ringId);
    AudioManager::PlaySound("ChangeWheelRing");
}

void GarageManager::SetSelectedCarRim(int ringId) {
    ShowroomCar* shown = Shown();
    CarsDataManager* records = CarsDataManager::Instance.Get();
    if (!shown || !records || !records->HasCarData(shown->car->carID)) return;
    const int carId = shown->car->carID;
    std::vector<int> bought = records->GetCarOpenedRingIds(carId).value_or(std::vector<int>{});
    // Keeps the bought list free of duplicates: with {1, 4} stored, rim 4 leaves it alone and rim
    // 7 makes it {1, 4, 7}. The list is saved before the selection, so the selected rim is already
    // among the bought ones.
    if (std::find(bought.begin(), bought.end(), ringId) == bought.end()) {
        bought.push_back(ringId);
        records->SetOpenedRingsIDs(carId, bought);
    }
    records->SetSelectedRingID(carId, ringId);
    if (WheelRingsManager* rims = GetWheelRingsManager()) rims->SetRing(ringId);
}

std::vector<WheelRingInCar> GarageManager::GetCarWheelWingsInCarArray() const {
    const WheelRingsManager* rims = GetWheelRingsManager();
    return rims ? rims->wheelRingInCars : std::vector<WheelRingInCar>{};
}

WheelRingsManager* GarageManager::GetWheelRingsManager() const {
    const ShowroomCar* shown = Shown();
    return shown ? shown->car->wheelRingsManager() : nullptr;
}

void GarageManager::RefreshShowroomCar() {
    ShowroomCar* shown = Shown();
    if (!shown || !CarsDataManager::Instance) return;
    shown->car->UpgradeItems(CarsDataManager::Instance->GetCarData(shown->car->carID));
    SeatDriver();
}

void GarageManager::ReqToChangeCarColor() {
    ShowroomCar* shown = Shown();
    if (!shown || !UIPopupManager::Instance || !CarsDataManager::Instance) return;
    const SelectedCarInfo info = GetSelectCarInfo(_selectedCarOrderInCsArray);
    if (info.carStatus != CarStatus::Purchased) return;
    shown->stage->ChangeCamera(false, 0.1);
    const int carId = info.carID;
    const int owned = CarsDataManager::Instance->GetCarData(carId).CSC;
    engine::Ref<GarageManager> self(this);
    engine::Ref<CarItemInGarage> stage = shown->stage;
    // The preview action and the confirm action are separate lambdas, so the picked index is
    // shared through a pointer; a plain captured int would leave the confirm with its own old
    // copy.
    auto chosen = std::make_shared<int>(0);
    ActionSlot success;
    const ChargeOnce once;
    // Back to the paint the car owns: the preview ends and the popup closes.
    const auto restore = [self, stage, success, carId] {
        if (self && CarsDataManager::Instance && self->getSelectedCarID() == carId)
            self->SetColorToCar(CarsDataManager::Instance->GetCarData(carId).CSC);
        success();
        if (stage) stage->ChangeCamera(true, 0.1);
    };
    UIPopupManager::Instance->ShowChangeColorPopup(
        owned, info.width, info.texture, shown->car->colors, info.changeColorAmount,
        [self, chosen, carId](int index) {
            *chosen = index;
            if (self && self->getSelectedCarID() == carId) self->SetColorToCar(index);
        },
        restore,
        [self, chosen, success, once, carId, stage, restore, name = info.carName,
         price = info.changeColorAmount] {
            if (!self || once.done() || self->getSelectedCarID() != carId || !GameManager::Instance)
                return;
            // The colour in use costs nothing to keep.
            if (CarsDataManager::Instance->GetCarData(carId).CSC == *chosen) return restore();
            // Copied before the charge, so a colour previewed while the payment is under way does
            // not change which one is bought.
            const int index = *chosen;
            GameManager::Instance->MineCoin(
                price,
                [self, success, once, stage, index, name] {
                    // Reached after the wallet has charged. A refused charge runs restore instead,
                    // so here too few coins end the preview and close the popup, unlike in the
                    // upgrade popup.
                    once.mark();
                    AudioManager::PlaySound("Confirm_change_color");
                    if (self) self->SetSelectedCarColor(index);
                    success();
                    if (stage) stage->ChangeCamera(true, 0.1);
                    DesignEvent("SetColor:" + name + ":" + std::to_string(index));
                },
                restore, "Beautifi", "ChangeCarColor", true);
        },
        success);
}

GarageManager::RimsOfShownCar GarageManager::ShownCarRims() const {
    RimsOfShownCar rims;
    const WheelRingsManager* manager = GetWheelRingsManager();
    const ShowroomCar* shown = Shown();
    // A car that cannot change rims gets the empty default result, so callers test CanChangeRings
    // themselves if they need to tell the cases apart.
    if (!manager || !manager->CanChangeRings() || !shown || !CarsDataManager::Instance) return rims;
    const int carId = shown->car->carID;
    rims.bought =
        CarsDataManager::Instance->GetCarOpenedRingIds(carId).value_or(std::vector<int>{});
    rims.fitted = CarsDataManager::Instance->GetCarSelectedRingId(carId);
    // A car whose rims were never bought wears its own rim, which counts as bought.
    if (rims.bought.empty()) {
        // The stored selection is overridden in this case. If the first rim in the list has id 3,
        // the result is fitted 3 and bought {3}. front() needs a list with at least one rim, and
        // CanChangeRings above is the test that comes before it.
        rims.fitted = manager->wheelRingInCars.front().wheelRing->id;
        rims.bought = {rims.fitted};
    }
    return rims;
}

void GarageManager::OpenChangewheelRingPopup() {
    ShowroomCar* shown = Shown();
    if (!shown || !UIPopupManager::Instance || !CarsDataManager::Instance) return;
    const SelectedCarInfo info = GetSelectCarInfo(_selectedCarOrderInCsArray);
    const std::string name = info.carName;
    // Sent before the check for rims, so presses on cars that have none are counted too.
    DesignEvent("WheelRing:OnWheelRingBtnClick:_:" + name + ":" +
                std::to_string(MissionSwitches()));
    const WheelRingsManager* manager = GetWheelRingsManager();
    if (!manager || !manager->CanChangeRings()) {
        AllertUI::ShowAllert(Texts::Get("rim_not_available"), kNoRimsToastSeconds);
        return;
    }
    const RimsOfShownCar rims = ShownCarRims();
    shown->stage->ChangeCamera(false, 0.1);
    engine::Ref<GarageManager> self(this);
    engine::Ref<CarItemInGarage> stage = shown->stage;
    const int carId = info.carID;
    ActionSlot close;
    const ChargeOnce once;
    const auto withDriver = [stage] {
        if (stage) stage->ChangeCamera(true, 0.1);
    };
    // Shared by a rim owned already and one just paid for; the event name tells them apart. It
    // charges nothing itself, so the caller must have settled the payment.
    const auto fit = [self, close, withDriver, name](int ringId, const char* event) {
        if (self) self->SetSelectedCarRim(ringId);
        close();
        withDriver();
        AudioManager::PlaySound("SuccesChangeWheelRing");
        DesignEvent(std::string("WheelRing:") + event + ":wheelRing_" + std::to_string(ringId) +
                    ":" + name + ":" + std::to_string(MissionSwitches()));
    };
    // The fitted rim is read from the record when this runs, not when the popup opened, so a rim
    // stored in between stays on the car.
    const auto putFittedBack = [self, carId] {
        if (self && self->getSelectedCarID() == carId)
            self->changeRing(self->ShownCarRims().fitted);
    };
    UIPopupManager::Instance->showChangeRingPopup(
        rims.fitted, rims.bought, carId, info.width, info.texture,
        [self, carId, once, fit, close, withDriver, putFittedBack](int index) {
            if (!self || once.done() || self->getSelectedCarID() != carId) return;
            // The popup reports a position in the car's rim list, not a rim id, so the list is
            // fetched again and the index checked before it is turned into an id.
            const std::vector<WheelRingInCar> accepted = self->GetCarWheelWingsInCarArray();
            if (index < 0 || index >= static_cast<int>(accepted.size())) return;
            const int ringId = accepted[index].wheelRing->id;
            const RimsOfShownCar now = self->ShownCarRims();
            if (ringId == now.fitted) return;
            // A rim bought before is fitted without a charge. The flag is set first because fit
            // closes the popup, and a further press must not get through.
            if (std::find(now.bought.begin(), now.bought.end(), ringId) != now.bought.end()) {
                once.mark();
                return fit(ringId, "ChangeRing");
            }
            if (!GameManager::Instance) return;
            GameManager::Instance->MineCoin(
                self->GetWheelRingsManager()->GetRingAmountOnThisCar(ringId),
                [once, fit, ringId] {
                    once.mark();
                    fit(ringId, "BuyAndSelectNewRing");
                },
                [close, withDriver, putFittedBack] {
                    // The popup goes first, then the previewed rim is replaced by the fitted one
                    // and the camera returns, so a refused payment leaves no unpaid rim on the
                    // car.
                    close();
                    putFittedBack();
                    withDriver();
                },
                "Beautifi", "ChangeWheelRing", true);
        },
        [withDriver, putFittedBack](bool changed) {
            withDriver();
            // The rim is put back just when the popup reports a change, which also avoids the
            // change sound on a plain close.
            if (changed) putFittedBack();
        },
        [] {}, close);
}
