// A gem pickup. Declared only with what the level controller reads; built with the
// collectables work.
#pragma once

#include "engine/core/Component.h"

class GemCollectableGamePlay : public engine::Component {
public:
    /// The gem's id within its level.
    int ID = 0;
};
