// Loading the driving looks.
#include "driving/level/DrivingLooks.h"

#include "driving/car/NitroLook.h"
#include "driving/car/WheelLook.h"
#include "driving/pickups/PickupPictures.h"
#include "driving/props/PropLooks.h"
#include "engine/core/Engine.h"
#include "engine/render/SpriteFile.h"
#include "garage/WheelRingsHub.h"

namespace DrivingLooks {

// Passes one data folder to the loader of each kind of look; the wheel rings lie under garage
// instead of looks and are loaded into the current engine, so one has to be running by then.
void Load(const std::filesystem::path& dataFolder) {
    const std::filesystem::path looks = dataFolder / "looks";
    PickupPictures::Load(looks / "pickups.json", dataFolder);
    PropLooks::Load(looks / "props.json");
    WheelLook::Load(looks / "wheel.json");
    NitroLook::Load(looks / "nitro.json");
    engine::render::SpriteFile::Load(looks / "rim-sprites.json", dataFolder);
    WheelRingsHub::Load(engine::Engine::Current(), dataFolder / "garage" / "wheel-rings.json");
}

}  // namespace DrivingLooks
