// The start of a run without intro video or story.
#include "driving/RegularRunStart.h"

#include "driving/CameraManager.h"
#include "driving/Car.h"
#include "driving/CarSoundSystem.h"
#include "driving/LevelHandler.h"
#include "driving/UIManagerLevel.h"

// Starts a run immediately: camera, interface, run permission, car control, then engine sound. Any
// of these objects may be absent, in which case its step is skipped and the rest still happen.
void StartRunRegular(LevelHandler& level) {
    if (CameraManager::Instance) CameraManager::Instance->StartRegular();
    if (UIManagerLevel::Instance) UIManagerLevel::Instance->startShowUI();
    level.__canRunGameplay = true;
    if (level.carCS) level.carCS->SetCanControlCar(true);
    if (CarSoundSystem::Instance) CarSoundSystem::Instance->PlayCarEngingWithStart();
}
