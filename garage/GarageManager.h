// The garage. Declared only with what the car sounds, the reward popup, the level cells, the
// car carousel, the root object's level entry and the rim popup use; built with the garage work.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Templates.h"
#include "garage/WheelRing.h"

class WheelRingsManager;

class GarageManager : public engine::Component {
public:
    static inline engine::Ref<GarageManager> Instance;

    /// The highest level of the speed, tire, spring, grip and rotation upgrades.
    static constexpr int NumberOfCanUpgradeItems = 9;

    /// The name the garage shows for a car.
    virtual std::string GetShowingCarName(int /*carId*/) { return {}; }
    /// Widths of the cars' cells in the order of the garage's list, canvas units.
    std::vector<int> CarsWidthSorted;
    /// The name of the car's icon sprite; empty for a car without one.
    virtual std::string GetCarIcon(int /*carID*/) { return {}; }
    /// The first car template whose car has this id; none when no template has it.
    virtual engine::Template GetCarTemplateByCarId(int /*carId*/) { return {}; }
    /// The template of the selected purchased car.
    virtual engine::Template GetSelectedCarTemplate() { return {}; }
    /// Puts a rim on the shown car as a preview, with its sound.
    virtual void changeRing(int /*ringId*/) {}
    /// The rims the shown car accepts, in display order.
    virtual std::vector<WheelRingInCar> GetCarWheelWingsInCarArray() { return {}; }
    /// The shown car's rim component; null for a car without one.
    virtual WheelRingsManager* GetWheelRingsManager() { return nullptr; }
};
