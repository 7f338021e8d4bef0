// The adventure mini-map. Declared only with what the adventure stop panel reads; built with the
// gauge work.
#pragma once

#include "engine/core/Component.h"

class MiniMapAdventure : public engine::Component {
public:
    static inline engine::Ref<MiniMapAdventure> Instance;

    /// Metres driven past the old record.
    float _maxExtraDistance = 0.0f;
};
