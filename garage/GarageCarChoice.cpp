// Which cars the garage lists for the chosen level, which one it shows first and how the shown
// car changes: the new-car lists, the last car per mode, the opening sequence and the car list's
// notifications.
#include <algorithm>

#include "core/AudioManager.h"
#include "core/DataManager.h"
#include "core/GameManager.h"
#include "driving/car/Car.h"
#include "driving/car/CarSoundSystem.h"
#include "driving/car/CharacterTemplates.h"
#include "driving/level/LevelManager.h"
#include "garage/CarItemInGarage.h"
#include "garage/CarStatusRule.h"
#include "garage/CarsDataManager.h"
#include "garage/DriverManager.h"
#include "garage/GarageManager.h"
#include "menus/UIManager.h"
#include "menus/UIPopupManager.h"
#include "menus/carousel/RecyclableScrollNotFixSize.h"

namespace {

using DataSaving::DataManager;

// Decides which showroom cars the garage lists for the selected level, which one is shown and who
// sits in it. OpeningSequence copies the level's type and allowed car kind into members,
// SortCarsFor builds the list from the kind, and the car is then picked by id and its driver
// seated. Three numbers must not be mixed: a car's ID, its order (its place in _cars) and its
// index in _sortedCarOrders, which is what the scroll reports. The shown car is kept as an order,
// and each choice is saved under a key that depends on the level type and kind.
constexpr const char* kTaxiNewCarsKey = "&Qp6)02W(SQt!+9m";
constexpr const char* kFreightNewCarsKey = "f9m()OI*e+jhG#eT";
constexpr const char* kLastFreightCarKey = "33SOpJ@!tKUfahEQ";
constexpr const char* kLastAdventureCarKey = "E&4xjXHNBxeC4V+h";

// A TaxiAndPickup car passes both this test and the freight one; a JustDriver car passes neither.
bool CarriesPassengers(CarType kind) { return kind == CarType::Taxi || kind == CarType::TaxiAndPickup; }
bool CarriesFreight(CarType kind) { return kind == CarType::Pickup || kind == CarType::TaxiAndPickup; }

/// Whether a car of kind `car` belongs to the list of a level that allows `level`.
bool Listed(CarType car, CarType level) {
    // The test is one-sided: a Pickup level lists Pickup and TaxiAndPickup cars, while a
    // TaxiAndPickup level lists every kind.
    switch (level) {
        case CarType::Taxi:
            return CarriesPassengers(car);
        case CarType::Pickup:
            return CarriesFreight(car);
        case CarType::TaxiAndPickup:
        case CarType::JustDriver:
            // A level for the driver alone takes any car.
            return true;
    }
    return false;
}

/// The shown-and-not-yet entry of a new-car list added last.
CarShowedInUI* NewestNotShown(std::vector<CarShowedInUI>& list) {
    // Searches from the back, so of {4 shown, 7 not, 9 not} it finds 9. The pointer refers into
    // the vector and is invalid once the list reallocates.
    const auto it = std::find_if(list.rbegin(), list.rend(),
                                 [](const CarShowedInUI& entry) { return !entry.IsShowed; });
    return it == list.rend() ? nullptr : &*it;
}

std::shared_ptr<Level> SelectedLevel() {
    return LevelManager::Instance ? LevelManager::Instance->SelectedLevel() : nullptr;
}

}  // namespace

// --- New-car lists ---

void GarageManager::LoadNewCarLists() {
    // A missing save counts as an empty list. The showroom must be built by now, because the loop
    // below walks _cars.
    _taxiCarShowedInUI = DataManager::LoadCustomeArrayData<CarShowedInUI>(kTaxiNewCarsKey, false)
                             .value_or(std::vector<CarShowedInUI>{});
    _bariCarShowedInUI = DataManager::LoadCustomeArrayData<CarShowedInUI>(kFreightNewCarsKey, false)
                             .value_or(std::vector<CarShowedInUI>{});
    const int switches = MissionSwitches();
    // Enters at most one car in a list: the first one found ends the search, whether it was added
    // or already there.
    const auto enterFirst = [&](std::vector<CarShowedInUI>& list, bool (*carries)(CarType)) {
        for (const ShowroomCar& entry : _cars) {
            // Equality, not "at least": at 12 switches a car that opens at 12 is entered, one that
            // opens at 10 is not.
            if (!entry.car || entry.car->switchToOpenCar != switches || !carries(entry.car->carType))
                continue;
            const int id = entry.car->carID;
            // A car listed already keeps its IsShowed mark, so reloading does not present it as
            // new again.
            if (std::none_of(list.begin(), list.end(),
                             [id](const CarShowedInUI& e) { return e.carID == id; }))
                list.push_back({id, false});
            return;
        }
    };
    // A TaxiAndPickup car can enter both lists, each with its own IsShowed mark.
    enterFirst(_taxiCarShowedInUI, &CarriesPassengers);
    enterFirst(_bariCarShowedInUI, &CarriesFreight);
}

void GarageManager::SaveNewCarLists() const {
    DataManager::SaveCustomeArrayData(_taxiCarShowedInUI, kTaxiNewCarsKey, false);
    DataManager::SaveCustomeArrayData(_bariCarShowedInUI, kFreightNewCarsKey, false);
}

// --- Opening ---

void GarageManager::OpenGarage() {
    if (!SelectedLevel()) return;
    // Ends an opening still under way, so that two sequences do not sort and select against each
    // other.
    StopCoroutine(_opening);
    _opening = StartCoroutine(OpeningSequence());
}

engine::Routine GarageManager::OpeningSequence() {
    if (UIManager::Instance) UIManager::Instance->ShowChangeSpaceAnim();
    co_await engine::Seconds{0.1};
    if (UIManager::Instance) UIManager::Instance->GoToGarageMenu();
    // Read again after the wait, since the selection may have changed or gone since OpenGarage
    // tested it.
    const std::shared_ptr<Level> level = SelectedLevel();
    if (!level) co_return;
    // These two members must be set before the car is chosen: the new-car lookup and the last-car
    // keys both depend on them.
    _levelTypeSelected = level->levelType;
    _selectedLevelAllowCarType = level->allowCarType;
    SortCarsFor(_selectedLevelAllowCarType);
    co_await engine::Seconds{0.2};
    co_await engine::Seconds{0.1};
    // Needs the list from SortCarsFor. The waits put this step about 0.4 seconds after the start,
    // 0.3 after the menu change.
    SelectCarById(GetCarIDWhenOpenGarage());
    calculateValueForSetCarToUI(UpgradeCarPowerUIMetod::Normal);
    SeatDriver();
}

// Fitting cars come first in catalogue order, the others after them if the flag allows. With
// orders 0 Taxi, 1 Pickup and 2 TaxiAndPickup, a Pickup level gives {1, 2}, or {1, 2, 0} with the
// flag. Places without a car are skipped, which is why later code dereferences ByOrder for a
// listed order without a test.
void GarageManager::SortCarsFor(CarType kind) {
    _sortedCarOrders.clear();
    for (int order = 0; order < CarsCount(); ++order)
        if (const ShowroomCar* car = ByOrder(order); car && Listed(car->car->carType, kind))
            _sortedCarOrders.push_back(order);
    if (_canShowCarsThatAreNotRelatedToLevelType && (kind == CarType::Taxi || kind == CarType::Pickup))
        for (int order = 0; order < CarsCount(); ++order)
            if (const ShowroomCar* car = ByOrder(order); car && !Listed(car->car->carType, kind))
                _sortedCarOrders.push_back(order);
    // Runs parallel to _sortedCarOrders: entry i of both belongs to card i, so they are rebuilt
    // together.
    CarsWidthSorted.clear();
    for (int order : _sortedCarOrders) CarsWidthSorted.push_back(PictureWidth(ByOrder(order)->car->carWidth));
    if (_recyclableScroll) _recyclableScroll->Initialize(CarsCountSorted());
}

// More than a query: a new car found here is marked as shown and saved, so it opens the garage
// once per list. When both kinds are allowed, an unseen freight car goes before an unseen taxi. A
// JustDriver level has no list and goes straight to the last used car.
int GarageManager::GetCarIDWhenOpenGarage() {
    std::vector<CarShowedInUI>* list = nullptr;
    if (_selectedLevelAllowCarType == CarType::Taxi) list = &_taxiCarShowedInUI;
    if (_selectedLevelAllowCarType == CarType::Pickup) list = &_bariCarShowedInUI;
    if (_selectedLevelAllowCarType == CarType::TaxiAndPickup)
        list = NewestNotShown(_bariCarShowedInUI) ? &_bariCarShowedInUI : &_taxiCarShowedInUI;
    if (list) {
        if (CarShowedInUI* entry = NewestNotShown(*list)) {
            entry->IsShowed = true;
            SaveNewCarLists();
            return entry->carID;
        }
    }
    return GetCarIDLastUsed();
}

// Each combination has its own saved id, with the first suitable car in catalogue order as the
// default. The final 0 means no remembered car; SelectCarById then takes the first listed car
// unless a listed car has that id.
int GarageManager::GetCarIDLastUsed() const {
    const auto firstCarrying = [this](bool (*carries)(CarType)) {
        for (int order = 0; order < CarsCount(); ++order)
            if (const ShowroomCar* car = ByOrder(order); car && carries(car->car->carType))
                return car->car->carID;
        return 0;
    };
    if (_levelTypeSelected == LevelType::mission && _selectedLevelAllowCarType == CarType::Pickup)
        return DataManager::LoadIntData(kLastFreightCarKey, false, firstCarrying(&CarriesFreight));
    if (_levelTypeSelected == LevelType::mission && _selectedLevelAllowCarType == CarType::Taxi)
        return DataManager::LoadIntData(LAST_CAR_ID_USED_IN_TAXI_KEY, false, firstCarrying(&CarriesPassengers));
    if (_levelTypeSelected == LevelType::adventure &&
        _selectedLevelAllowCarType == CarType::TaxiAndPickup) {
        const ShowroomCar* first = ByOrder(0);
        return DataManager::LoadIntData(kLastAdventureCarKey, false, first ? first->car->carID : 0);
    }
    return 0;
}

// A mission that allows TaxiAndPickup or JustDriver stores nothing, and GetCarIDLastUsed answers 0
// for it.
void GarageManager::StoreLastUsedCar(int carId) const {
    if (_levelTypeSelected == LevelType::mission && _selectedLevelAllowCarType == CarType::Pickup)
        DataManager::SaveIntData(kLastFreightCarKey, carId, false);
    else if (_levelTypeSelected == LevelType::mission && _selectedLevelAllowCarType == CarType::Taxi)
        DataManager::SaveIntData(LAST_CAR_ID_USED_IN_TAXI_KEY, carId, false);
    else if (_levelTypeSelected == LevelType::adventure)
        DataManager::SaveIntData(kLastAdventureCarKey, carId, false);
}

// --- Selecting ---

void GarageManager::SelectCarById(int carId) {
    // With nothing listed, the shown car and the saved id stay as they were.
    if (_sortedCarOrders.empty()) return;
    auto listed = std::find_if(_sortedCarOrders.begin(), _sortedCarOrders.end(),
                               [&](int order) { return ByOrder(order)->car->carID == carId; });
    // The last car of another mode, the default id or a car the list leaves out: the first car
    // listed stands in.
    if (listed == _sortedCarOrders.end()) listed = _sortedCarOrders.begin();
    // For listed orders {3, 5} and an id that matches neither, the order kept is 3 while the
    // scroll jumps to index 0.
    _selectedCarOrderInCsArray = *listed;
    if (_recyclableScroll)
        _recyclableScroll->JumpTo(static_cast<int>(listed - _sortedCarOrders.begin()));
    StoreLastUsedCar(ByOrder(*listed)->car->carID);
}

void GarageManager::OnSelectedItemChanged(int index) {
    if (index < 0 || index >= CarsCountSorted()) return;
    AudioManager::PlaySound("Change_car_item");
    // Must precede the calls below, which all work on the car that Shown finds through this order.
    _selectedCarOrderInCsArray = _sortedCarOrders[static_cast<std::size_t>(index)];
    StoreLastUsedCar(Shown()->car->carID);
    SeatDriver();
    calculateValueForSetCarToUI(UpgradeCarPowerUIMetod::Normal);
}

void GarageManager::OnSelectedItemClick(int index) {
    // The lock is judged for the clicked card, while the horn and the push go to the car on show.
    const CarInfoCard card = GetCarInfoForCard(index);
    if (card.carStatus == CarStatus::Locked) {
        if (UIPopupManager::Instance) UIPopupManager::Instance->ShowCarIsLockDialog(card.switchsNumbersToOpenLock);
        return;
    }
    ShowroomCar* shown = Shown();
    if (!shown) return;
    if (CarSoundSystem* sounds = shown->car->soundSystem()) sounds->PlaySound("Horn");
    shown->car->AddForceInGarage();
}

// Every stage is emptied before one is filled, so a driver does not stay behind in the car shown
// before. Comparing addresses works because Shown points into _cars; with no shown car, no stage
// is live.
void GarageManager::SeatDriver() {
    for (ShowroomCar& car : _cars) {
        if (!car.stage) continue;
        car.stage->RemoveDriver();
        car.stage->ChangeCamera(false, 0.01);
        car.stage->SetLive(&car == Shown());
    }
    const std::shared_ptr<Level> level = SelectedLevel();
    SetDriverOnShownCar(level ? static_cast<int>(level->driverName) : 0);
}

void GarageManager::SetDriverOnShownCar(int driverId) {
    ShowroomCar* shown = Shown();
    if (!shown || !shown->stage) return;
    engine::Template driver;
    if (DriverManager::Instance) driver = DriverManager::Instance->GetDriverTemplateById(driverId);
    // Covers both a missing driver manager and a manager that returned an empty template.
    if (!driver) driver = CharacterTemplates::DefaultDriver(engine());
    shown->stage->SetDriver(driverId, driver);
    shown->stage->ChangeCamera(true, 0.01);
}

// --- Records the screen draws ---

SelectedCarInfo GarageManager::GetSelectCarInfo(int order) const {
    SelectedCarInfo info;
    const ShowroomCar* entry = ByOrder(order);
    if (!entry || !CarsDataManager::Instance) return info;
    const Car& car = *entry->car;
    const ShownCarStatus status = CarStatusFor(*CarsDataManager::Instance, car, MissionSwitches());
    info.carStatus = status.status;
    info.carType = car.carType;
    // Bounded by both sizes, as the record and the car may differ in slots; slots left over keep
    // their defaults.
    for (std::size_t slot = 0; slot < info.upgradeTypes.size() && slot < car.upgradeTypes.size(); ++slot)
        info.upgradeTypes[slot] = car.upgradeTypes[slot];
    info.powerSide = static_cast<int>(car.powerSide);
    // The unit depends on the kind: maxSpaceKilo for a Pickup, the charachters() count for a Taxi,
    // 0 for the other kinds.
    info.space = car.carType == CarType::Pickup ? car.maxSpaceKilo
                 : car.carType == CarType::Taxi ? car.charachters()
                                                : 0;
    info.carID = car.carID;
    info.carOrder = car.Order;
    info.width = PictureWidth(car.carWidth);
    info.texture = entry->texture;
    info.carName = car.carName;
    info.carShowName = car.carShowName;
    info.carStory = car.carStory;
    info.carAmount = car.carAmount;
    info.changeColorAmount = car.changeColorAmount;
    info.AmountGemToOpenLock = car.amountGemToOpenLock;
    info.switchsNumbersToOpenLock = car.switchToOpenCar;
    return info;
}

CarInfoCard GarageManager::GetCarInfoForCard(int index) const {
    CarInfoCard card;
    // Takes an index in the sorted list, unlike GetSelectCarInfo, which takes an order. A bad
    // index gives a default record.
    if (index < 0 || index >= CarsCountSorted() || !CarsDataManager::Instance) return card;
    const ShowroomCar& entry = *ByOrder(_sortedCarOrders[static_cast<std::size_t>(index)]);
    const Car& car = *entry.car;
    const ShownCarStatus status = CarStatusFor(*CarsDataManager::Instance, car, MissionSwitches());
    card.carID = car.carID;
    card.carStatus = status.status;
    card.isSetOpenLockAnimation = status.isSetOpenLockAnimation;
    card.carType = car.carType;
    card.carName = car.carName;
    card.carShowname = car.carShowName;
    card.width = PictureWidth(car.carWidth);
    card.texture = entry.texture;
    card.switchsNumbersToOpenLock = car.switchToOpenCar;
    card.AmountGemToOpenLock = car.amountGemToOpenLock;
    return card;
}
