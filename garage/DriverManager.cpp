// The driver list, the owned drivers and the adventure driver.
#include "garage/DriverManager.h"

#include <algorithm>

#include "core/DataManager.h"
#include "core/GameManager.h"
#include "core/Texts.h"
#include "driving/level/LevelManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Services.h"
#include "garage/DriverList.h"
#include "menus/AllertUI.h"
#include "menus/UIPopupManager.h"

namespace {

using DataSaving::DataManager;

// Builds the manager's own array of drivers from the engine's list, lays stored prices and
// ownership over it, and answers which character sits in the car. Awake works in that order:
// prices and purchase marks are written onto array entries, and the saved adventure driver is then
// checked against the marks. Ownership has two forms, the saved ids in driversData and the
// isPurchased marks derived from them, so a change to the ids has to be followed by
// RefreshPurchased. An id doubles as a place in the array, which Find checks against its bounds.
constexpr float kUnknownEventDriverToastSeconds = 3.0f;

/// The level the menus chose last: the level menu's, or the root object's once a run started.
std::shared_ptr<Level> SelectedLevel() {
    // The level menu's choice wins while there is one; the result is null when neither manager has
    // a level.
    if (LevelManager::Instance && LevelManager::Instance->SelectedLevel())
        return LevelManager::Instance->SelectedLevel();
    return GameManager::Instance ? GameManager::Instance->selectedLevel : nullptr;
}

}  // namespace

void DriverManager::Awake() {
    if (!Instance) Instance = this;
    for (const DriverDef& def : DriverList::Of(engine()).drivers) {
        Driver driver;
        // The size before the push is the new entry's index, so ID and place stay equal, as Find
        // requires.
        driver.ID = static_cast<int>(drivers.size());
        driver.name = def.name;
        driver.characterTemplate = engine().templates().Find(def.characterTemplate);
        driver.driverAmountGem = def.driverAmountGem;
        driver.drivingImageSprite = def.drivingImageSprite;
        drivers.push_back(std::move(driver));
    }
    if (DataManager::Instance) driversData = DataManager::Instance->LoadDriversData();
    if (_selectDriverBtn) {
        // Clearing first leaves one handler on the button, so a click opens the popup once.
        _selectDriverBtn->onClick().RemoveAllListeners();
        _selectDriverBtn->onClick().AddListener([this] { OnSelectDriverBtnClick(); });
    }
    _isShowedPlayerPopupChangeDriver =
        DataManager::LoadBoolData(IS_SHOEWD_DRIVER_SELECTED_DRIVER);
    ApplyServerPrices();
    // Must run before the saved driver is checked below, since that check reads isPurchased. With
    // owned ids {2, 4}, a saved 3 falls back to 0.
    RefreshPurchased();
    const int saved = DataManager::LoadIntData(LAST_USED_DRIVER_ID, true, 0);
    // A saved driver the player does not own (a restored or damaged save) seats driver 0.
    _selectedDriverForAdventure = GetDraiverhasPurchaesd(saved) ? saved : 0;
}

void DriverManager::OnDestroy() {
    if (Instance.Get() == this) Instance.Reset();
}

void DriverManager::ApplyServerPrices() {
    if (!DataManager::Instance || !DataManager::Instance->CheckHasDriverGemAmountsConfigsData())
        return;
    const auto rows = DataManager::Instance->GetDriverGemAmountsConfigsData();
    if (!rows || rows->empty()) {
        engine::Log::Error("Driver Configs not found (is null or empty!)");
        return;
    }
    for (Driver& driver : drivers) {
        // Rows are matched by id, not by position. With rows for 0 and 2, driver 1 logs an error
        // and keeps the price from the driver list.
        const auto row = std::ranges::find(*rows, driver.ID, &DriverConfigData::id);
        if (row == rows->end()) {
            engine::Log::Error("DriverConfigData is null for driver id: " +
                               std::to_string(driver.ID));
            continue;
        }
        // A negative price would pay the player for the driver.
        driver.driverAmountGem = std::max(row->amount, 0);
    }
}

void DriverManager::RefreshPurchased() {
    for (Driver& driver : drivers)
        driver.isPurchased = std::ranges::find(driversData, driver.ID) != driversData.end();
}

const Driver* DriverManager::Find(int driverID) const {
    // With six drivers, -1 and 6 both give null.
    if (driverID < 0 || driverID >= DriversCount()) return nullptr;
    return &drivers[static_cast<std::size_t>(driverID)];
}

const Driver& DriverManager::Named(DriversName name) const {
    const auto found = std::ranges::find(drivers, name, &Driver::name);
    // The list must not be empty, or front() has nothing to return; both callers test that first.
    return found != drivers.end() ? *found : drivers.front();
}

engine::Template DriverManager::GetSelectedDriverTemplate() {
    if (drivers.empty()) return {};
    const std::shared_ptr<Level> level = SelectedLevel();
    // The index stays in range because Awake and SetDriverAdventure store either 0 or an id that
    // Find accepted.
    if (level && level->levelType == LevelType::adventure)
        return drivers[static_cast<std::size_t>(_selectedDriverForAdventure)].characterTemplate;
    return Named(level ? level->driverName : DriversName::Farhad).characterTemplate;
}

engine::Template DriverManager::GetDriverTemplateById(int driverId) {
    // The fallback asks the root object alone for the level, not the level menu, and does not
    // consider the adventure driver.
    if (const Driver* driver = Find(driverId)) return driver->characterTemplate;
    AllertUI::ShowAllert(Texts::Get("event_driver_unknown"), kUnknownEventDriverToastSeconds);
    if (drivers.empty()) return {};
    const std::shared_ptr<Level> level =
        GameManager::Instance ? GameManager::Instance->selectedLevel : nullptr;
    return Named(level ? level->driverName : DriversName::Farhad).characterTemplate;
}

DriversName DriverManager::GetSelectedAdventureDriverName() const {
    const Driver* driver = Find(_selectedDriverForAdventure);
    return driver ? driver->name : DriversName::Farhad;
}

bool DriverManager::IsPlayerViewedPopupChangeDriver() {
    if (_isShowedPlayerPopupChangeDriver) return true;
    // Set before the popup opens, so a second call returns true even if it comes before the flag
    // is saved.
    _isShowedPlayerPopupChangeDriver = true;
    OnSelectDriverBtnClick();
    DataManager::SaveBoolData(IS_SHOEWD_DRIVER_SELECTED_DRIVER, true);
    return false;
}

void DriverManager::SetDriverAdventure(int driverID) {
    const Driver* driver = Find(driverID);
    // Only an owned driver, or the free one, may be chosen.
    if (!driver || (driverID != 0 && !driver->isPurchased)) {
        engine::Log::Error("DriverManager: driver " + std::to_string(driverID) +
                           " is not the player's to choose");
        return;
    }
    _selectedDriverForAdventure = driverID;
    DataManager::SaveIntData(LAST_USED_DRIVER_ID, driverID, true);
    ShowAdventureDriverPicture();
    engine::platform::Services::GameAnalytics().DesignEvent(
        "SeletedDrivers:" + std::string(drivers_name::NameOf(driver->name)));
}

// Records ownership and nothing more: no gems are taken and the adventure driver stays as it was.
// The early return keeps each id from being added twice.
void DriverManager::SetPurchasedDriver(int driverID) {
    if (std::ranges::find(driversData, driverID) != driversData.end()) return;
    driversData.push_back(driverID);
    if (DataManager::Instance) DataManager::Instance->SaveDriversData(driversData);
    RefreshPurchased();
}

int DriverManager::GetDriverAmount(int driverID) const {
    const Driver* driver = Find(driverID);
    return driver ? driver->driverAmountGem : 0;
}

// Driver 0 counts as purchased here when its id is in driversData; SetDriverAdventure lets it
// through by its id instead.
bool DriverManager::GetDraiverhasPurchaesd(int driverID) const {
    const Driver* driver = Find(driverID);
    return driver && driver->isPurchased;
}

void DriverManager::ShowAdventureDriverPicture() {
    const Driver* driver = Find(_selectedDriverForAdventure);
    if (_selectDriverBtnDrivingImg && driver)
        _selectDriverBtnDrivingImg->SetSprite(driver->drivingImageSprite);
}

// The picture is refreshed when hiding too, so it does not depend on the order of later calls.
void DriverManager::SetActiveSetDriverBtnAdventure(bool enabled) {
    ShowAdventureDriverPicture();
    if (_selectDriverBtn) _selectDriverBtn->gameObject().SetActive(enabled);
}

void DriverManager::OnSelectDriverBtnClick() {
    if (UIPopupManager::Instance)
        UIPopupManager::Instance->ShowSetDeriverPopup(_selectedDriverForAdventure);
}
