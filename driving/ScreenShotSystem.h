// The end-of-level photo. Declared only with what the level controller calls; built with the
// photo work.
#pragma once

#include "engine/core/Component.h"

class ScreenShotSystem : public engine::Component {
public:
    static inline engine::Ref<ScreenShotSystem> Instance;

    /// Takes the photo framed on this transform.
    virtual void TakePhoto(engine::Transform& /*target*/) {}
};
