// Road coins.
#include "driving/pickups/CoinCollectableGamePlay.h"

#include "core/AudioManager.h"
#include "driving/hud/UIManagerLevel.h"
#include "driving/run/LevelHandler.h"

// Adds the coin's amount to the level's road coins and then starts the flight to the coin counter.
// The payment has to come before Collect, which reads AllCoinsForShowing through ValueForShowing
// and keeps that number for the arrival.
void CoinCollectableGamePlay::OnTaken() {
    // No null test is needed: the base calls this only after finding a running level.
    LevelHandler::Instance->AddRoadCoins(amount);
    AudioManager::PlaySound("Collect coin");
    Collect();
}

engine::ui::RectTransform* CoinCollectableGamePlay::Counter() const {
    const UIManagerLevel* screen = UIManagerLevel::Instance.Get();
    return screen ? screen->_coinViewr.Get() : nullptr;
}

int CoinCollectableGamePlay::ValueForShowing() const {
    const LevelHandler* level = LevelHandler::Instance.Get();
    return level ? level->AllCoinsForShowing : 0;
}

void CoinCollectableGamePlay::ShowOnCounter(int value) const {
    if (UIManagerLevel* screen = UIManagerLevel::Instance.Get())
        screen->UpdateCoinResourceViewr(value);
}
