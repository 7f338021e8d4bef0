// The test-drive mode.
#include "driving/LevelHandlerTestDrive.h"

#include "driving/Car.h"

void LevelHandlerTestDrive::Awake() {
    Instance = this;
    LevelHandler::Awake();
}

void LevelHandlerTestDrive::Start() {
    LevelHandler::Start();
    // No intro: the run may start with the first pedal press once the pedals open.
    __canRunGameplay = true;
    if (carCS) carCS->SetCanControlCar(true);
}

void LevelHandlerTestDrive::FixedUpdate() {
    // The finish line of the real modes is a trigger prop; a test drive ends at the marker.
    if (carCS && !IsGamePlayEnded && carCS->transform().position().x >= endPointX) EndLevel();
}
