// The adventure mini-map. Declared only with what the adventure controller calls; built with the
// gauges work.
#pragma once

#include "engine/core/Component.h"

class MiniMapAdventure : public engine::Component {
public:
    static inline engine::Ref<MiniMapAdventure> Instance;

    /// The x of the next coin box not taken yet.
    virtual void setNextCoinBoxDistance(int /*x*/) {}
    /// Every coin box of the level has been taken.
    virtual void DoneCoinBoxs() {}
};
