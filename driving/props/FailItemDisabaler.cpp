// The kill zone.
#include "driving/props/FailItemDisabaler.h"

#include "driving/level/DrivingLayers.h"
#include "driving/run/LevelHandler.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"

void FailItemDisabaler::OnTriggerEnter2D(engine::Collider2D& other) {
    if (other.layer() == DrivingLayers::Layer(DrivingLayers::kCarBody)) {
        if (LevelHandler* level = LevelHandler::Instance.Get()) level->LoseFallenCar();
        return;
    }
    if (other.layer() != DrivingLayers::Layer(DrivingLayers::kFailObject)) return;
    // The whole lost piece goes, not just the one collider of it that touched first.
    engine::Rigidbody2D* body = other.attachedRigidbody();
    (body ? body->gameObject() : other.gameObject()).SetActive(false);
}
