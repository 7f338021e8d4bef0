// The level's item spawner: in a run it makes the burst of coins that flies from a taken coin
// box to the coin counter. (Placing a level's pickups is ItemPlacement's, before the game runs.)
#pragma once

#include "engine/core/Component.h"

class ItemSpawner : public engine::Component {
public:
    /// The spawner of the loaded level.
    static inline engine::Ref<ItemSpawner> Instace;

    /// Coins in one burst, made one a frame.
    static constexpr int kBurstCoins = 5;
    /// The value whose picture the burst coins show; they pay nothing themselves.
    static constexpr int kBurstCoinValue = 5;

    /// From the next frame on, makes the burst coins around (x, y) and sends them flying.
    void SpwanCollectedCoinForAfterCollectedCoinBox(float x, float y);

    void Awake() override;
    void OnDestroy() override;

private:
    engine::Routine Burst(float x, float y);
};
