// Loading the driving looks.
#include "driving/level/DrivingLooks.h"

#include "driving/car/WheelLook.h"
#include "driving/pickups/PickupPictures.h"
#include "driving/props/PropLooks.h"

namespace DrivingLooks {

void Load(const std::filesystem::path& dataFolder) {
    const std::filesystem::path looks = dataFolder / "looks";
    PickupPictures::Load(looks / "pickups.json", dataFolder);
    PropLooks::Load(looks / "props.json");
    WheelLook::Load(looks / "wheel.json");
}

}  // namespace DrivingLooks
