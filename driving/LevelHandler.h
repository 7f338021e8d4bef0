// The running level's controller. Declared only with what the level progress reads (which
// controller runs); the controllers are built with the level-run work.
#pragma once

#include "engine/core/Component.h"

class LevelHandler : public engine::Component {
public:
    static inline engine::Ref<LevelHandler> Instance;
};
