// The end-of-level photo. Declared only with what the level controller and the stop panel call;
// built with the photo work.
#pragma once

#include <cstdint>

#include "engine/core/Component.h"

class ScreenShotSystem : public engine::Component {
public:
    static inline engine::Ref<ScreenShotSystem> Instance;

    /// Takes the photo framed on this transform.
    virtual void TakePhoto(engine::Transform& /*target*/) {}
    /// The image library number of the photo; 0 before one is taken.
    virtual std::uint64_t texture() const { return 0; }
    /// Opens the share sheet with the photo.
    virtual void Share() {}
};
