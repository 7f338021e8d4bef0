// The edges of the world.
#include "driving/run/RoadBoundsCheck.h"

#include "driving/car/Car.h"
#include "driving/run/LevelHandler.h"

// Hands a car whose rigidbody position lies outside bounds to LoseFallenCar, unless the run has
// already ended.
void RoadBoundsCheck::Check() const {
    LevelHandler* level = LevelHandler::Instance.Get();
    if (!level || !level->carCS || level->IsGamePlayEnded) return;
    if (!bounds.Contains(level->carCS->GetRigidbody().position())) level->LoseFallenCar();
}
