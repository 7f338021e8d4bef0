// Finding a rim in a car's list.
#include "garage/WheelRing.h"

#include <algorithm>

int PositionOfRing(const std::vector<WheelRingInCar>& rims, int ringId) {
    const auto found = std::ranges::find_if(
        rims, [ringId](const WheelRingInCar& rim) { return rim.wheelRing->id == ringId; });
    return found == rims.end() ? -1 : static_cast<int>(found - rims.begin());
}
