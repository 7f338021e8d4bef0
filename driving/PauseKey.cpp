// Pause on Escape.
#include "driving/PauseKey.h"

#include "driving/LevelHandler.h"
#include "engine/input/Input.h"

// Toggles between pausing and resuming on each Escape press, ignoring the key without a level or
// after its end.
void PauseKey::Update() {
    LevelHandler* level = LevelHandler::Instance.Get();
    if (!level || level->IsGamePlayEnded || !engine::Input::Current().GetKeyDown(SDLK_ESCAPE)) return;
    paused_ = !paused_;
    if (paused_)
        level->PauseGamePlay();
    else
        level->ResumeGamePlay();
}
