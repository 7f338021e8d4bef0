// An adventure coin box. Declared only with what the adventure controller sets; built with the
// collectables work.
#pragma once

#include "engine/core/Component.h"

class CoinBox : public engine::Component {
public:
    /// Coins the box pays; set by the adventure controller by the box's place on the road.
    int amount = 0;
};
