// The adventure mini-map. Declared only with what the adventure controller and its stop panel
// use; built with the gauges work.
#pragma once

#include "engine/core/Component.h"

class MiniMapAdventure : public engine::Component {
public:
    static inline engine::Ref<MiniMapAdventure> Instance;

    /// Metres driven past the old record.
    float _maxExtraDistance = 0.0f;
    /// The x of the next coin box not taken yet.
    virtual void setNextCoinBoxDistance(int /*x*/) {}
    /// Every coin box of the level has been taken.
    virtual void DoneCoinBoxs() {}
};
