// The garage: the showroom of every car, the car list of the chosen level's mode, the shown car
// and the car a run starts with, and every purchase made for a car (upgrades, cars, locks, paint,
// rims) through the wallet. It lives on a main-menu object, beside the car records it creates.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "driving/level/LevelRecords.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Templates.h"
#include "engine/json/Record.h"
#include "engine/render/RenderTexture.h"
#include "garage/CarData.h"
#include "garage/CarUpgrades.h"
#include "garage/GarageTexts.h"

class Car;
class CarItemInGarage;
class CarsDataManager;
class WheelRingsManager;
struct WheelRingInCar;
namespace RecyclableScroolKel {
class RecyclableScrollNotFixSize;
}

/// How a screen refresh was caused: a selection or a car bought, a free level change, an
/// upgrade bought or won.
enum class UpgradeCarPowerUIMetod { Normal = 0, WithAnimation = 1, WhithAnimationAndDelay = 2 };

/// The shown car as the garage screen draws it; rebuilt from the car and its record.
struct SelectedCarInfo {
    CarStatus carStatus = CarStatus::Locked;
    CarType carType = CarType::JustDriver;
    /// The four slot kinds: motor, tire, spring, then road grip, rotation or strap.
    std::array<UpgradeType, 4> upgradeTypes{UpgradeType::Motor, UpgradeType::Tire,
                                            UpgradeType::Spring, UpgradeType::StickingToRoad};
    int powerSide = 0;  ///< PowerSide of the car
    /// Pickup: cargo capacity in kilos; taxi: seats with the driver's; else 0.
    int space = 0;
    int carID = -1;
    int carOrder = -1;
    /// Picture width; never below 1 (a car without one takes the base width).
    int width = 0;
    std::shared_ptr<engine::render::RenderTexture> texture;
    std::string carName;
    std::string carShowName;
    std::string carStory;
    int carAmount = 0;
    int changeColorAmount = 0;
    int AmountGemToOpenLock = 0;
    int switchsNumbersToOpenLock = 0;
    CarType switchNeedType = CarType::JustDriver;
    bool isSetOpenLockAnimation = false;
};

/// What one cell of the car list shows.
struct CarInfoCard {
    int carID = -1;
    CarStatus carStatus = CarStatus::Locked;
    CarType carType = CarType::JustDriver;
    std::string carName;
    std::string carShowname;
    std::string carCompanyLogo;
    int width = 0;  ///< never below 1, as SelectedCarInfo::width
    std::shared_ptr<engine::render::RenderTexture> texture;
    int switchsNumbersToOpenLock = 0;
    int AmountGemToOpenLock = 0;
    bool isSetOpenLockAnimation = false;
};

/// What the garage screen draws after a refresh of the shown car.
struct GarageScreenState {
    SelectedCarInfo car;
    UpgradeCarPowerUIMetod mode = UpgradeCarPowerUIMetod::Normal;
    /// Owned car only: per slot the top level, the level in use and the price code (0 free
    /// step, a coin price, -2 top level, -1 free with a rewarded ad).
    std::array<int, 4> topLevels{};
    std::array<int, 4> levelsInUse{};
    std::array<int, 4> codes{};
    /// The start button offers a rewarded ad first.
    bool startWithAd = false;
};

/// One entry of a new-car list: a car the switches have just opened, shown once.
struct CarShowedInUI {
    int carID = 0;
    bool IsShowed = false;
};
JADDE_RECORD(CarShowedInUI, carID, IsShowed)

/// The icon sprite of a car.
struct CarIcon {
    int carId = 0;
    std::string sp;
};

class GarageManager : public engine::Component {
public:
    static inline engine::Ref<GarageManager> Instance;

    /// The highest level of the speed, tire, spring, grip and rotation upgrades.
    static constexpr int NumberOfCanUpgradeItems = 9;
    /// Plain integer preference: the id of the car last chosen for a taxi mission.
    static constexpr const char* LAST_CAR_ID_USED_IN_TAXI_KEY = "Bqby1KYMJhkcwhCK";
    /// The width of a car picture whose car gives none.
    static constexpr int kBaseCarWidth = 1360;

    // --- Scene settings ---
    bool canLog = false;
    /// Cars that cannot carry the level's load follow the others in the list.
    bool _canShowCarsThatAreNotRelatedToLevelType = false;
    /// Mission switches from which the start offers a rewarded ad.
    int _minSavariSwitchForShowAdInStartBtn = 5;
    /// The cars every player owns for taxi and for freight.
    int _firstOpenedCarIdSavari = 0;
    int _firstOpenedCarIdBari = 1;
    /// Price window (min exclusive, max inclusive) of the upgrade offered free with an ad.
    int _rangeMinCoinForUpgradeWithAd = 0;
    int _rangeMaxCoinForUpgradeWithAd = 0;
    /// The icon table.
    std::vector<CarIcon> carsIcon;
    /// The car list of the garage screen; the screen sets it.
    engine::Ref<RecyclableScroolKel::RecyclableScrollNotFixSize> _recyclableScroll;

    // --- Notifications ---
    /// After every refresh of the shown car: the screen draws the state.
    engine::Event<const GarageScreenState&> OnScreenRefresh;
    /// A car was bought or its lock broken: the screen plays its purchase particles.
    engine::Event<> OnCarPurchased;
    /// After every bought or won upgrade.
    engine::Event<> OnPurchasedUpgrade;

    /// Widths of the cars' cells in the order of the garage's list, canvas units.
    std::vector<int> CarsWidthSorted;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

    // --- Opening and the car list ---
    /// Opens the garage screen for the level menu's selected level (nothing without one).
    void OpenGarage();
    /// Number of car templates; number of cars in the list.
    int CarsCount() const;
    int CarsCountSorted() const { return static_cast<int>(_sortedCarOrders.size()); }
    /// The cell of list index `index`; a locked no-car card outside the list.
    CarInfoCard GetCarInfoForCard(int index) const;
    /// The record of the car at catalogue position `order`, as the screen shows it.
    SelectedCarInfo GetSelectCarInfo(int order) const;
    /// The shown car's record, price codes and start mark, as last drawn.
    const GarageScreenState& ScreenState() const { return _screen; }
    /// The player scrolled the list to `index`: shows that car.
    void OnSelectedItemChanged(int index);
    /// The player tapped the centred cell: a locked car tells its switches, another honks.
    void OnSelectedItemClick(int index);
    /// Shows the car with this id (the list jumps to it); nothing for a car not listed.
    void SelectCarById(int carId);

    // --- Queries ---
    /// carID of the shown car; -1 before anything was shown.
    int getSelectedCarID() const;
    /// The showroom car with that id, or null.
    Car* GetCarCSWithID(int carId) const;
    std::string GetCarName(int carId) const;
    /// The name the garage shows for a car.
    std::string GetShowingCarName(int carId) const;
    /// The name of the car's icon sprite; empty for a car without one.
    std::string GetCarIcon(int carID) const;
    /// Every car's id with the switches that open it.
    std::vector<std::pair<int, int>> GetCarsOpendSwitchWithCarIds() const;
    /// The showroom picture of a car; null for an unknown id.
    std::shared_ptr<engine::render::RenderTexture> GetCarTexture(int carId) const;
    /// The first car template whose car has this id; none when no template has it.
    engine::Template GetCarTemplateByCarId(int carId) const;
    /// The template of the owned car a run starts with (the last owned car shown).
    engine::Template GetSelectedCarTemplate() const;

    // --- Start ---
    /// The start button: offers the double-reward ad when one is ready, then starts the run.
    void ReqToStart();
    /// Starts the run in the owned car last shown, with a copy of its record.
    void startGame();

    // --- Purchases and levels (the garage screen's buttons) ---
    /// Recomputes the shown car's state and price codes and raises OnScreenRefresh.
    void calculateValueForSetCarToUI(UpgradeCarPowerUIMetod mode);
    /// A slot's upgrade button: a free step, the upgrade popup or the top-level popup.
    void ReqToUpgradeItem(int slot);
    /// The upgrade popup's coin button.
    void OnConfirmToUpgradeItemInPopup(int slot, std::function<void()> onSuccess);
    /// The upgrade popup's free-with-ad button.
    void OnConfirmToUpgradeItemWithAdInPopup(int slot, std::function<void()> onSuccess);
    /// A slot's downgrade button: one level down, free; the level bought stays.
    void ReqToDowngradeItem(int slot);
    /// The buy button of an open car: the buy popup.
    void ReqToBuyCar();
    /// The buy popup's confirm: buys the shown car for coins.
    void OnConfirmToBuyCarInPopUp(std::function<void()> onSuccess);
    /// A locked cell's gem button: the gem popup for that car; `redrawCell` runs on success.
    void ReqToBrakeCarLock(int carId, std::function<void()> redrawCell);
    /// The gem popup's confirm: buys the locked car for gems.
    void OnConfirmToBrakeCarLock(int carId, std::function<void()> onSuccess);
    /// The story button of an owned car.
    void ReqToShowCarStory();
    /// A car given by the shop: owned at once, announced in its kind's new-car list.
    void BuyVIPCarItemInShop(int carId);

    // --- Paint, rims and drivers (the car popups) ---
    /// The paint button: the paint popup for the shown owned car.
    void ReqToChangeCarColor();
    /// Paints the shown car with colour `index` (a preview; the record keeps its paint).
    void SetColorToCar(int index);
    /// Stores paint `index` on the shown car's record and paints it; false when out of range.
    bool SetSelectedCarColor(int index);
    /// The rim button: the rim popup for the shown car; a toast for a car that cannot change rims.
    void OpenChangewheelRingPopup();
    /// Puts rim `ringId` on the shown car (a preview).
    void changeRing(int ringId);
    /// Stores rim `ringId` as fitted (and bought) on the shown car's record and fits it.
    void SetSelectedCarRim(int ringId);
    /// The shown car's rims; none without a rim component.
    std::vector<WheelRingInCar> GetCarWheelWingsInCarArray() const;
    WheelRingsManager* GetWheelRingsManager() const;
    /// Seats driver `driverId` in the shown car's stage (the level's driver by default).
    void SetDriverOnShownCar(int driverId);
    /// Redraws the shown car from its record (paint, strap, rim) and reseats the driver.
    void RefreshShowroomCar();

    /// One car of the showroom.
    struct ShowroomCar {
        engine::Ref<Car> car;
        engine::Ref<CarItemInGarage> stage;
        std::shared_ptr<engine::render::RenderTexture> texture;
        std::string templateName;
    };

    /// The width a car's pictures are laid out with: its carWidth, or the base width for a car
    /// that gives none.
    static int PictureWidth(int carWidth) { return carWidth > 0 ? carWidth : kBaseCarWidth; }

private:
    static constexpr float kNoRimsToastSeconds = 2.0f;

    /// The shown car's bought rims and the rim it wears; none for a car that cannot change rims.
    struct RimsOfShownCar {
        std::vector<int> bought;
        int fitted = 0;
    };
    RimsOfShownCar ShownCarRims() const;

    /// The price code of the slot offered free with a rewarded ad, on the screen only.
    static constexpr int kFreeWithAd = -1;

    /// An upgrade slot of the shown owned car with the record's levels, clamped.
    struct ShownSlot {
        Car* car;
        UpgradeType type;
        CarUpgrades::SlotLevels levels;
    };

    ShowroomCar* Shown();
    const ShowroomCar* Shown() const;
    ShowroomCar* ByOrder(int order);
    const ShowroomCar* ByOrder(int order) const;
    const ShowroomCar* ById(int carId) const;
    void BuildShowroom();
    void GiveStartingCars();
    void LoadNewCarLists();
    void SaveNewCarLists() const;
    void SortCarsFor(CarType kind);
    int GetCarIDWhenOpenGarage();
    int GetCarIDLastUsed() const;
    void StoreLastUsedCar(int carId) const;
    void SeatDriver();
    engine::Routine OpeningSequence();
    void PlayStartAd();
    /// A rewarded ad is loaded and the shop is open.
    static bool AdReady();
    bool StartOffersAd() const;
    static int MissionSwitches();
    static void ShowAdDialog(const GarageTexts::Dialog& dialog, std::function<void()> onButton);
    /// The slot of the shown car when the player owns it.
    std::optional<ShownSlot> OwnedSlot(int slot);
    /// Moves the slot's level in use by `step` (saved), redraws the strap and bounces the car.
    void StepLevelInUse(const ShownSlot& slot, int step);
    /// Raises the shown car's slot by a bought level (coins or ad), then redraws and records it.
    void ApplyBoughtUpgrade(int slot, const std::function<void()>& onSuccess, bool byAd, int price,
                            int coinsBefore);
    /// The shown car becomes owned: record, screen, sound.
    void MarkShownCarBought();
    void Log(const std::string& line) const;

    std::vector<ShowroomCar> _cars;  // at index = Order
    std::vector<int> _sortedCarOrders;
    LevelType _levelTypeSelected = LevelType::None;
    CarType _selectedLevelAllowCarType = CarType::JustDriver;
    int _selectedCarOrderInCsArray = -1;
    int _selectedCarOrderPurchased = 0;
    GarageScreenState _screen;
    int _selectedItemForUpgradeWithAd = -1;
    /// The codes without the ad offer.
    std::array<int, 4> _selectedCarUpgradeAmounts{};
    std::vector<CarShowedInUI> _taxiCarShowedInUI;
    std::vector<CarShowedInUI> _bariCarShowedInUI;
    engine::RoutineHandle _opening;
    std::vector<engine::Subscription> _listSubscriptions;
};
