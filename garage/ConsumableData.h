// The saved stock of one consumable (nitro 0, emergency fuel 1, rope bar 2).
#pragma once

#include "engine/json/Record.h"

struct ConsumableData {
    int id = 0;  ///< consumable id
    int n = 0;   ///< units in stock
};
JADDE_RECORD(ConsumableData, id, n)
