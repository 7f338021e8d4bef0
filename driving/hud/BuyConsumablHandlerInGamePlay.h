// The in-level consumable buttons. Declared only with what the car calls; built with the
// consumables work.
#pragma once

#include "engine/core/Component.h"

class BuyConsumablHandlerInGamePlay : public engine::Component {
public:
    static inline engine::Ref<BuyConsumablHandlerInGamePlay> Instance;

    /// Greys the consumable buttons out while use is not allowed.
    virtual void SetAllowForUseItems(bool /*allow*/) {}
};
