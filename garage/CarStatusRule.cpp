// The car status rule.
#include "garage/CarStatusRule.h"

#include "driving/car/Car.h"
#include "garage/CarsDataManager.h"

// A record decides alone, whatever the switch count; without one, reaching the threshold exactly
// is enough to unlock the car.
ShownCarStatus CarStatusFor(const CarsDataManager& records, const Car& car, int missionSwitches) {
    if (records.HasCarData(car.carID)) return {records.GetCarData(car.carID).CST, false};
    if (missionSwitches >= car.switchToOpenCar) return {CarStatus::UnLocked, true};
    return {CarStatus::Locked, false};
}
