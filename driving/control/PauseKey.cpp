// Pause on Escape.
#include "driving/control/PauseKey.h"

#include "driving/hud/UIManagerLevel.h"
#include "driving/run/LevelHandler.h"
#include "engine/input/Input.h"

void PauseKey::Update() {
    LevelHandler* level = LevelHandler::Instance.Get();
    if (!level || level->IsGamePlayEnded || !engine::Input::Current().GetKeyDown(SDLK_ESCAPE))
        return;
    if (UIManagerLevel* screen = UIManagerLevel::Instance.Get()) {
        // The same menu as the pause button, so the key and the button never disagree.
        if (screen->IsPauseMenuOpen())
            screen->ClosePauseMenu();
        else
            screen->PauseFromButton();
        return;
    }
    paused_ = !paused_;
    if (paused_)
        level->PauseGamePlay();
    else
        level->ResumeGamePlay();
}
