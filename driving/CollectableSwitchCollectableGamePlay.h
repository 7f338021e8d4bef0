// The switch pickup at a mission's finish line. Declared only with what the mission controller
// calls; built with the collectables work.
#pragma once

#include "engine/core/Component.h"

class CollectableSwitchCollectableGamePlay : public engine::Component {
public:
    /// Flies the switch to the in-level counter; it pays nothing itself.
    virtual void Collect() {}
};
