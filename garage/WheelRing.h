// One wheel rim: a look shared by every car that accepts it, with its base price in coins, and
// the entry of a car's rim list that says how that car wears it.
#pragma once

#include <memory>
#include <string>
#include <vector>

enum class WheelRingType {
    Ghalpagh = 0,  ///< a hubcap
    WithDisk = 1,  ///< the wheel's disk shows through the rim
    WithoutDisk = 2
};

struct WheelRing {
    WheelRingType type = WheelRingType::Ghalpagh;
    int id = 0;
    /// Base price in coins; the server's rim prices replace it in memory.
    int bacicAmount = 1;
    /// The back wheel has pictures of its own.
    bool isTwoSprite = false;
    bool hasHighlight = false;
    // Picture names (the image library's), front and back wheel.
    std::string RingSp;
    std::string RingSpBack;
    std::string HighlightSp;
    std::string highlightSpBack;
};

/// One rim a car accepts.
struct WheelRingInCar {
    std::string name;
    /// The shared rim; the hub's price changes reach every car through it.
    std::shared_ptr<WheelRing> wheelRing;
    /// Scale of the rim's pictures on this car.
    float scaleOnthisCar = 1.0f;

    float ScaleOnthisCar() const { return scaleOnthisCar; }
};

/// The list position of the rim with this id, or -1 when the list lacks it.
int PositionOfRing(const std::vector<WheelRingInCar>& rims, int ringId);
