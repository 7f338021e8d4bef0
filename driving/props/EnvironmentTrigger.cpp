// Environment triggers.
#include "driving/props/EnvironmentTrigger.h"

#include <string>

#include "driving/level/DrivingLayers.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"

// Switches the backdrop by the side of the trigger the car is on, and keeps the camera close while
// it is inside. Start caches the trigger's x and the manager on its parent, the stay callback
// compares the car with that x, and the exit callback ends the change and zooms out. Enter and
// exit share a count of the car body colliders inside.
void EnvironmentTrigger::Start() {
    _cameraManager = CameraManager::Instance;
    _xPos = transform().position().x;
    if (const engine::Transform* parent = transform().parent())
        _environmentManager =
            parent->gameObject().GetComponent<EnvironmentTarvik::EnvironmentManager>();
}

namespace {
bool IsCarBody(const engine::Collider2D& collider) {
    return collider.layer() == DrivingLayers::Layer(DrivingLayers::kCarBody);
}
}  // namespace

void EnvironmentTrigger::OnTriggerEnter2D(engine::Collider2D& other) {
    if (IsCarBody(other)) ++_carCollidersInside;
}

void EnvironmentTrigger::OnTriggerStay2D(engine::Collider2D& other) {
    if (!IsCarBody(other)) return;
    if (_cameraManager) _cameraManager->ZoomIn();
    if (!_environmentManager) return;
    EnvironmentTarvik::EnvironmentManager& manager = *_environmentManager;
    manager.IsChaningEnvironment = true;
    // The body's position is shared by its colliders, so they agree on the side.
    const engine::Rigidbody2D* car = other.attachedRigidbody();
    const float carX = car ? car->position().x : other.transform().position().x;
    const int current = manager.CurrentEnvironmentID();
    // With nextEnvironmenID 2, a car on the right in environment 1 switches to 2. On the left in
    // 2, the test 2 != 3 holds and it goes back to 1; in 1 the test is 2 != 2, so the change is
    // not repeated.
    if (carX > _xPos && current != nextEnvironmenID) {
        engine::Log::Info("## go to next. c = " + std::to_string(current));
        manager.ChangeEnvironment(nextEnvironmenID);
    } else if (carX < _xPos && nextEnvironmenID != current + 1) {
        engine::Log::Info("## go to Left. c = " + std::to_string(current));
        manager.ChangeEnvironment(nextEnvironmenID - 1);
    }
}

void EnvironmentTrigger::OnTriggerExit2D(engine::Collider2D& other) {
    // Only the car leaving counts: not a wheel, and not one of its colliders while the others
    // are still inside, or the camera would zoom out and in again every step.
    if (!IsCarBody(other) || (_carCollidersInside > 0 && --_carCollidersInside > 0)) return;
    if (_environmentManager) _environmentManager->IsChaningEnvironment = false;
    if (_cameraManager) _cameraManager->ZoomOut();
}
