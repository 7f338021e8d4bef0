// The garage's showroom until the garage exists: one shown car whose rims the rim popup lists
// and previews, the previews recorded.
#pragma once

#include <vector>

#include "garage/GarageManager.h"
#include "garage/WheelRingsManager.h"

namespace garage_test {

class ShowroomStandIn : public GarageManager {
public:
    void changeRing(int ringId) override {
        previews.push_back(ringId);
        rims->SetRing(ringId);
    }
    std::vector<WheelRingInCar> GetCarWheelWingsInCarArray() override {
        return rims->wheelRingInCars;
    }
    WheelRingsManager* GetWheelRingsManager() override { return rims; }

    WheelRingsManager* rims = nullptr;
    std::vector<int> previews;
};

}  // namespace garage_test
