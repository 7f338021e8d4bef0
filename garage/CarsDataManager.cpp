// The car records.
#include "garage/CarsDataManager.h"

#include <algorithm>

#include "core/DataManager.h"

// Car records are held in memory as one array, looked up by car id and written back whole. Waking
// publishes the instance and loads the array; the change methods find the record, edit it in place
// and save, with ChangeOpenedUpgradeValue leaving the save to a later call. Getters fall back to a
// default when a car has no record.
void CarsDataManager::Awake() {
    Instance = this;
    InitializeCarDatas();
}

void CarsDataManager::OnDestroy() {
    SaveDatas();
    // Cleared only if it still refers to this object, so a newer holder that has already
    // registered stays reachable.
    if (Instance.Get() == this) Instance.Reset();
}

void CarsDataManager::InitializeCarDatas() {
    // Clearing first means that without a save layer the array ends up empty, not stale.
    carDatas.clear();
    if (const DataSaving::DataManager* save = DataSaving::DataManager::Instance.Get())
        carDatas = save->LoadCarsData();
}

void CarsDataManager::SaveDatas() const {
    if (DataSaving::DataManager* save = DataSaving::DataManager::Instance.Get())
        save->SaveCarDatas(carDatas);
}

// The pointer leads into the vector, so an append or a reload can invalidate it; use it at once
// and don't keep it.
CarData* CarsDataManager::Find(int carId) {
    const auto it = std::find_if(carDatas.begin(), carDatas.end(),
                                 [carId](const CarData& d) { return d.CID == carId; });
    return it == carDatas.end() ? nullptr : &*it;
}

const CarData* CarsDataManager::Find(int carId) const {
    return const_cast<CarsDataManager*>(this)->Find(carId);
}

bool CarsDataManager::HasCarData(int carId) const { return Find(carId) != nullptr; }

CarData CarsDataManager::GetCarData(int carId) const {
    const CarData* record = Find(carId);
    // Callers get a copy, so edits to it reach the array only through AddCarData.
    return record ? *record : CarData::NoRecord();
}

int CarsDataManager::getCarSptialSelctedUpgradTypeLevel(int carId, UpgradeType type) const {
    const std::optional<UpgradeLevelFields> fields = LevelFieldsOf(type);
    return fields ? GetCarData(carId).*(fields->inUse) : 0;
}

// The record is stored as given, and lookups go by its CID, so data.CID must equal carId or the
// car will not be found afterwards.
void CarsDataManager::AddCarData(int carId, const CarData& data) {
    if (CarData* record = Find(carId))
        *record = data;
    else
        carDatas.push_back(data);
    SaveDatas();
}

bool CarsDataManager::AddPurchasedCarData(int carId) {
    if (HasCarData(carId)) return false;
    AddCarData(carId, CarData::Purchased(carId));
    return true;
}

void CarsDataManager::ChangeSelectedLevelCarData(int carId, UpgradeType type, int step) {
    CarData* record = Find(carId);
    if (!record) return;
    // The step may be negative to go down a level; limits are applied by the readers in
    // CarUpgrades.
    if (const std::optional<UpgradeLevelFields> fields = LevelFieldsOf(type))
        record->*(fields->inUse) += step;
    SaveDatas();
}

int CarsDataManager::ChangeOpenedUpgradeValue(int carId, UpgradeType type, int step) {
    CarData* record = Find(carId);
    const std::optional<UpgradeLevelFields> fields = LevelFieldsOf(type);
    if (!record || !fields) return 0;
    return record->*(fields->highestBought) += step;
}

int CarsDataManager::GetCarSelectedRingId(int carId) const {
    const CarData* record = Find(carId);
    return record ? record->SRID : 0;
}

std::optional<std::vector<int>> CarsDataManager::GetCarOpenedRingIds(int carId) const {
    const CarData* record = Find(carId);
    // No record gives nullopt, which differs from an owned car whose list is empty.
    if (!record) return std::nullopt;
    return record->ORIDS;
}

void CarsDataManager::SetSelectedRingID(int carId, int ringId) {
    CarData* record = Find(carId);
    if (!record) return;
    record->SRID = ringId;
    SaveDatas();
}

void CarsDataManager::SetOpenedRingsIDs(int carId, const std::vector<int>& ringIds) {
    CarData* record = Find(carId);
    if (!record) return;
    record->ORIDS = ringIds;
    SaveDatas();
}
