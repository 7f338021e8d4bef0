// The consumables manager. Declared only with what the wallet and the menu counters use; built
// with the garage work.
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

    ConsumableItem nitro;
    ConsumableItem emergencyFuel;
    ConsumableItem ropeBar;
};
