// Environment triggers.
#include "driving/EnvironmentTrigger.h"

#include <string>

#include "driving/DrivingLayers.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"

// Switches the level's environment as the car crosses this trigger, zooming the camera in while
// the car is inside. The x read here once is the border: nextEnvironmenID lies to its right and
// the id one lower to its left.
void EnvironmentTrigger::Start() {
    _cameraManager = CameraManager::Instance;
    _xPos = transform().position().x;
    _environmentManager = EnvironmentTarvik::EnvironmentManager::Instance;
}

void EnvironmentTrigger::OnTriggerStay2D(engine::Collider2D& other) {
    if (other.layer() != DrivingLayers::Layer(DrivingLayers::kCarBody)) return;
    if (_cameraManager) _cameraManager->ZoomIn();
    if (!_environmentManager) return;
    EnvironmentTarvik::EnvironmentManager& manager = *_environmentManager;
    manager.IsChaningEnvironment = true;
    const engine::Rigidbody2D* car = other.attachedRigidbody();
    const float carX = car ? car->position().x : other.transform().position().x;
    const int current = manager.CurrentEnvironmentID();
    // With nextEnvironmenID 3, a car right of the border in environment 2 asks for 3; left of it
    // in environment 3 it asks for 2. A matching id asks for nothing.
    if (carX > _xPos && current != nextEnvironmenID) {
        engine::Log::Info("## go to next. c = " + std::to_string(current));
        manager.ChangeEnvironment(nextEnvironmenID);
    } else if (carX < _xPos && nextEnvironmenID != current + 1) {
        engine::Log::Info("## go to Left. c = " + std::to_string(current));
        manager.ChangeEnvironment(nextEnvironmenID - 1);
    }
}

void EnvironmentTrigger::OnTriggerExit2D(engine::Collider2D& /*other*/) {
    if (_environmentManager) _environmentManager->IsChaningEnvironment = false;
    if (_cameraManager) _cameraManager->ZoomOut();
}
