// Adventure coin boxes.
#include "driving/pickups/CoinBox.h"

#include "core/AudioManager.h"
#include "driving/pickups/ItemSpawner.h"
#include "driving/run/LevelHandlerAdventure.h"

// Pays the box's amount at the touch, but only if the running level's controller is the adventure
// one, then plays the opening, asks the spawner for the flying coins and puts the box away.
void CoinBox::OnTaken() {
    AudioManager::PlaySound("CoinBox");
    if (_highlightCoinBoxAnimator) _highlightCoinBoxAnimator->SetTrigger("Receive");
    if (auto* adventure = dynamic_cast<LevelHandlerAdventure*>(LevelHandler::Instance.Get()))
        adventure->ReciveCoinBox(amount);
    if (ItemSpawner* spawner = ItemSpawner::Instace.Get()) {
        const engine::Vector3 at = transform().position();
        spawner->SpwanCollectedCoinForAfterCollectedCoinBox(at.x, at.y);
    }
    if (_coinBoxImage) _coinBoxImage->SetEnabled(false);
    // The short wait leaves the opened box on screen; switching the object off here would cut its
    // animation off.
    Invoke("Hide", kHideDelay, [this] { gameObject().SetActive(false); });
}

namespace Collectable {

void CoinBoxManager::RefreshTotal() {
    // Starting from zero lets a repeated call replace the sum instead of adding to it.
    totalCoins = 0;
    for (const CoinBox* box : gameObject().GetComponentsInChildren<CoinBox>(true))
        totalCoins += box->amount;
}

}  // namespace Collectable
