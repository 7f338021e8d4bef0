// The garage. Declared only with what the car sounds and the reward popup read; built with the
// garage work.
#pragma once

#include <string>

#include "engine/core/Component.h"

class GarageManager : public engine::Component {
public:
    static inline engine::Ref<GarageManager> Instance;

    /// The highest level of the speed, tire, spring, grip and rotation upgrades.
    static constexpr int NumberOfCanUpgradeItems = 9;

    /// The name the garage shows for a car.
    virtual std::string GetShowingCarName(int /*carId*/) { return {}; }
};
