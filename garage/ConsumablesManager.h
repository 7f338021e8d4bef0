// The consumables manager. Declared only with what the wallet calls; built with the garage work.
#pragma once

#include "engine/core/Component.h"

class ConsumablesManager : public engine::Component {
public:
    static inline engine::Ref<ConsumablesManager> Instance;

    /// Stores the consumable stock through the save layer.
    virtual void SaveDatas() {}
};
