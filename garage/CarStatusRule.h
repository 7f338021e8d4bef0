// The one rule by which the garage's car list and its shown car tell whether a car is owned,
// open to buying or locked. A car the switches have opened is open whatever it carries, so that
// every car can be bought with coins once open, or with gems while still locked.
#pragma once

#include "garage/CarData.h"

class Car;
class CarsDataManager;

struct ShownCarStatus {
    CarStatus status = CarStatus::Locked;
    /// The car has no record but the switches have opened it: its lock opens with animation.
    bool isSetOpenLockAnimation = false;
};

/// The record's status; without a record, UnLocked once `missionSwitches` reach the car's
/// switchToOpenCar, else Locked.
ShownCarStatus CarStatusFor(const CarsDataManager& records, const Car& car, int missionSwitches);
