// Pickup touches.
#include "driving/pickups/CollectableGamePlay.h"

#include "driving/run/LevelHandler.h"

void CollectableGamePlay::OnTriggerEnter2D(engine::Collider2D& /*other*/) {
    // Several colliders of the car may enter in one step; the mark keeps the pay to one.
    if (_isCollected) return;
    const LevelHandler* level = LevelHandler::Instance.Get();
    if (!level || !level->IsGamePlayRun || level->IsGamePlayEnded) return;
    _isCollected = true;
    OnTaken();
}
