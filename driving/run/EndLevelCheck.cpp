// The finish line.
#include "driving/run/EndLevelCheck.h"

#include "driving/level/DrivingLayers.h"
#include "driving/run/LevelHandler.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider2D.h"

namespace {
bool IsCarBody(const engine::Collider2D& collider) {
    return collider.layer() == DrivingLayers::Layer(DrivingLayers::kCarBody);
}
}  // namespace

void EndLevelCheck::OnTriggerEnter2D(engine::Collider2D& other) {
    // Only the car finishes: a flung part or a lost bar crossing the line must not.
    if (!IsCarBody(other) || _carCollidersInside++ > 0) return;
    // A car already across the line when the run starts must leave and come back.
    LevelHandler* level = LevelHandler::Instance.Get();
    if (!level || !level->IsGamePlayRun || level->IsGamePlayEnded) return;
    engine::Log::Info("End level check ???");
    level->EndLevel();
    if (_greenAreaAniamtor) _greenAreaAniamtor->SetTrigger("Hide");
}

void EndLevelCheck::OnTriggerExit2D(engine::Collider2D& other) {
    if (IsCarBody(other) && _carCollidersInside > 0) --_carCollidersInside;
}
