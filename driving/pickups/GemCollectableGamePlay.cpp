// Gems.
#include "driving/pickups/GemCollectableGamePlay.h"

#include "core/AudioManager.h"
#include "driving/hud/UIManagerLevel.h"
#include "driving/run/LevelHandler.h"

// Reports the gem's id to the level controller and then starts the flight to the gem counter.
// AddGem comes before Collect, which reads AllGemsForShowing at once and keeps it for the arrival.
void GemCollectableGamePlay::OnTaken() {
    // Unlike Init, this replaces a counter already bound, so the flight uses the one the screen
    // has now.
    BindCounter();
    LevelHandler::Instance->AddGem(ID, "Road");
    AudioManager::PlaySound("Add gem");
    Collect();
}

engine::ui::RectTransform* GemCollectableGamePlay::Counter() const {
    const UIManagerLevel* screen = UIManagerLevel::Instance.Get();
    return screen ? screen->_gemViewer.Get() : nullptr;
}

int GemCollectableGamePlay::ValueForShowing() const {
    const LevelHandler* level = LevelHandler::Instance.Get();
    return level ? level->AllGemsForShowing : 0;
}

void GemCollectableGamePlay::ShowOnCounter(int value) const {
    if (UIManagerLevel* screen = UIManagerLevel::Instance.Get())
        screen->UpdateGemResourceViewr(value);
}
