// The level camera controller. Declared only with what the level controller calls; built with
// the level camera work.
#pragma once

#include "engine/core/Component.h"
#include "engine/physics/Rigidbody2D.h"

class CameraManager : public engine::Component {
public:
    static inline engine::Ref<CameraManager> Instance;

    /// Follows this car body.
    virtual void InitCamera(engine::Rigidbody2D* /*carRB*/) {}
    virtual void StopFollow() {}
    /// The short fly-in of a run without a story, then following the car.
    virtual void StartRegular() {}
};
