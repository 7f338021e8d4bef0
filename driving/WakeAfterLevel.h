// Wakes an object built asleep once the whole level scene is awake: pieces that read the level
// controller and its car when they wake must wake after the controller has made the car.
#pragma once

#include "engine/core/Component.h"

class WakeAfterLevel : public engine::Component {
public:
    /// Built inactive; switched on at this component's first frame.
    engine::Ref<engine::GameObject> target;

    void Start() override;
};
