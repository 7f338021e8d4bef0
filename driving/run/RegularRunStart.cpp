// The start of a run without intro video or story.
#include "driving/run/RegularRunStart.h"

#include "driving/car/Car.h"
#include "driving/car/CarSoundSystem.h"
#include "driving/hud/UIManagerLevel.h"
#include "driving/level/CameraManager.h"
#include "driving/run/LevelHandler.h"

// Starts the camera and interface, then hands over to GiveCarControl, which the intro callbacks
// call directly because they set up camera and interface themselves. Absent managers, car or sound
// system are skipped.
void StartRunRegular(LevelHandler& level) {
    if (CameraManager::Instance) CameraManager::Instance->StartRegular();
    if (UIManagerLevel::Instance) UIManagerLevel::Instance->startShowUI();
    GiveCarControl(level);
}

void GiveCarControl(LevelHandler& level) {
    level.__canRunGameplay = true;
    if (level.carCS) level.carCS->SetCanControlCar(true);
    if (level.carCS)
        if (CarSoundSystem* sounds = level.carCS->soundSystem()) sounds->PlayCarEngingWithStart();
}
