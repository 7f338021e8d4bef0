// The wheel-rim hub. Declared only with the record the save layer keeps for it; the hub itself
// is built with the garage work.
#pragma once

#include "engine/json/Record.h"

class WheelRingsHub {
public:
    /// Base price of one rim.
    struct WheelRingBasicAmountData {
        int id = 0;
        int amount = 0;
    };
};
JADDE_RECORD(WheelRingsHub::WheelRingBasicAmountData, id, amount)
