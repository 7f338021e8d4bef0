// The consumables manager. Declared only with what the wallet, the menu counters and the rope bar
// use; built with the garage work.
#pragma once

#include "engine/core/Component.h"

/// One consumable's stock. Declared only with the count the menu counters show.
struct ConsumableItem {
    int Count = 0;  ///< units in stock
};

class ConsumablesManager : public engine::Component {
public:
    static inline engine::Ref<ConsumablesManager> Instance;

    /// Stores the consumable stock through the save layer.
    virtual void SaveDatas() {}
    /// A used consumable's in-level button goes to reloading; `consumableId` 2 is the rope bar.
    virtual void ResetItem(int /*consumableId*/) {}

    ConsumableItem nitro;
    ConsumableItem emergencyFuel;
    ConsumableItem ropeBar;
};
