// The consumables manager. Declared only with what the wallet, the menu counters, the level
// menu and the level's consumables use; built with the garage work.
#pragma once

#include "engine/core/Component.h"

/// One consumable's stock. Declared only with what the counters and the level read.
struct ConsumableItem {
    int id = 0;          ///< 0 nitro, 1 emergency fuel, 2 rope bar
    int Count = 0;       ///< units in stock
    int timeOfLoad = 0;  ///< reload seconds after a use in a level
    /// The player's mission switches reach the unlock threshold.
    bool IsUnlocked = false;
    /// The player's mission switches reach the threshold for showing it locked.
    bool IsCanWatch = false;
};

class ConsumablesManager : public engine::Component {
public:
    static inline engine::Ref<ConsumablesManager> Instance;

    /// Stores the consumable stock through the save layer.
    virtual void SaveDatas() {}
    /// Announces, once each, the consumables the current switch count unlocks.
    virtual void CheckToUnlockedPopup() {}

    ConsumableItem nitro{0};
    ConsumableItem emergencyFuel{1};
    ConsumableItem ropeBar{2};
};
