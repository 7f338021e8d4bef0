// The finish line.
#include "driving/EndLevelCheck.h"

#include "driving/DrivingLayers.h"
#include "driving/LevelHandler.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider2D.h"

void EndLevelCheck::OnTriggerEnter2D(engine::Collider2D& other) {
    LevelHandler* level = LevelHandler::Instance.Get();
    if (!level || !level->IsGamePlayRun || level->IsGamePlayEnded) return;
    // Only the car finishes: a flung part or a lost bar crossing the line must not.
    if (other.layer() != DrivingLayers::Layer(DrivingLayers::kCarBody)) return;
    engine::Log::Info("End level check ???");
    level->EndLevel();
    if (_greenAreaAniamtor) _greenAreaAniamtor->SetTrigger("Hide");
}
