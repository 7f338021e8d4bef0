// The holder and only writer of the player's car records, alive with the main-menu scene: loads
// them when it wakes, stores the whole array after each change and when it is destroyed.
#pragma once

#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "garage/CarData.h"

class CarsDataManager : public engine::Component {
public:
    static inline engine::Ref<CarsDataManager> Instance;

    /// The records, in the order they were loaded or added; at most one per car id.
    std::vector<CarData> carDatas;

    void Awake() override;
    void OnDestroy() override;

    /// Replaces the records with the stored array (none when nothing is stored).
    void InitializeCarDatas();
    /// Stores the whole array through the save layer; nothing without one.
    void SaveDatas() const;

    bool HasCarData(int carId) const;
    /// A copy of the car's record, or CarData::NoRecord().
    CarData GetCarData(int carId) const;
    /// The level in use of that kind; 0 without a record or for a number outside the kinds.
    int getCarSptialSelctedUpgradTypeLevel(int carId, UpgradeType type) const;
    /// Replaces the car's record by `data`, or appends it; then saves.
    void AddCarData(int carId, const CarData& data);
    /// Gives the car a fresh purchased record when it has none, and saves; an owned car keeps
    /// its record (upgrades, paint, rims). True when a record was made.
    bool AddPurchasedCarData(int carId);
    /// Adds `step` to the level in use of that kind (not clamped) and saves.
    void ChangeSelectedLevelCarData(int carId, UpgradeType type, int step);
    /// Adds `step` to the highest level bought of that kind and returns it (0 for a number
    /// outside the kinds). Does not save: the level-in-use change that always follows does.
    int ChangeOpenedUpgradeValue(int carId, UpgradeType type, int step);
    /// SRID of the car's record; 0 without one.
    int GetCarSelectedRingId(int carId) const;
    /// ORIDS of the car's record; none without one.
    std::optional<std::vector<int>> GetCarOpenedRingIds(int carId) const;
    void SetSelectedRingID(int carId, int ringId);
    void SetOpenedRingsIDs(int carId, const std::vector<int>& ringIds);

private:
    /// The car's record, or none; the change operations leave a car without one untouched.
    CarData* Find(int carId);
    const CarData* Find(int carId) const;
};
