// The coin burst of a taken coin box.
#include "driving/pickups/ItemSpawner.h"

#include <random>

#include "driving/pickups/PickupObjects.h"

// Keeps the level's spawner reachable through a static reference and plays each burst as a
// coroutine, so the burst is spread over frames.
void ItemSpawner::Awake() { Instace = this; }

void ItemSpawner::OnDestroy() {
    // Another spawner may have woken and taken the reference by now; only the current holder
    // clears it.
    if (Instace.Get() == this) Instace = nullptr;
}

void ItemSpawner::SpwanCollectedCoinForAfterCollectedCoinBox(float x, float y) {
    StartCoroutine(Burst(x, y));
}

engine::Routine ItemSpawner::Burst(float x, float y) {
    static std::mt19937 random{std::random_device{}()};
    std::uniform_real_distribution<float> across(x - 0.2f, x + 0.2f);
    std::uniform_real_distribution<float> up(y, y + 0.5f);
    for (int i = 0; i < kBurstCoins; ++i) {
        co_await engine::NextFrame{};
        // Without a trigger the coin can't be picked up in flight.
        auto& coin = PickupObjects::Coin(engine(), &transform(), {across(random), up(random)},
                                         kBurstCoinValue, false);
        coin.gameObject().SetName("coin");
        coin.Init();
        coin.Collect();
    }
}
