// The test-drive mode.
#include "driving/run/LevelHandlerTestDrive.h"

#include "core/MissionAudioManager.h"
#include "driving/car/Car.h"
#include "driving/car/CarSoundSystem.h"
#include "driving/hud/UIManagerLevel.h"

void LevelHandlerTestDrive::Awake() {
    Instance = this;
    _flipCounter = OnAddFlip.Subscribe([this] { ++flips; });
    LevelHandler::Awake();
}

void LevelHandlerTestDrive::Loss(CauseOfLoss cause) {
    if (!IsGamePlayEnded) lossCause = cause;
    LevelHandler::Loss(cause);
}

void LevelHandlerTestDrive::Start() {
    LevelHandler::Start();
    // No intro: the run may start with the first pedal press once the pedals open.
    __canRunGameplay = true;
    MissionAudioManager::PlayBackgroundMusic();
    if (carCS)
        if (CarSoundSystem* sounds = carCS->soundSystem()) sounds->PlayCarEngingWithStart();
    if (carCS) carCS->SetCanControlCar(true);
    if (UIManagerLevel::Instance) UIManagerLevel::Instance->startShowUI();
}

void LevelHandlerTestDrive::FixedUpdate() {
    // The finish line of the real modes is a trigger prop; a test drive ends at the marker.
    if (carCS && !IsGamePlayEnded && carCS->transform().position().x >= endPointX) EndLevel();
}
