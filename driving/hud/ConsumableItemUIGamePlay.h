// One in-level consumable button. Declared only with what the consumables handler calls; built
// with the consumable buttons work.
#pragma once

#include "engine/core/Component.h"

struct ConsumableInfoGamePlay;

class ConsumableItemUIGamePlay : public engine::Component {
public:
    /// Binds the button to its consumable and draws it.
    virtual void Init(const ConsumableInfoGamePlay& /*consumableInfo*/) {}
    /// Redraws the button for its consumable's state.
    virtual void UpdateItemUI(const ConsumableInfoGamePlay& /*consumableInfo*/) {}
    virtual void HideProgressBar() {}
    /// Greys the button out while use is not allowed.
    virtual void setAllowForCanUse(bool /*allow*/) {}
};
