// Wakes the mini-map of the run's mode once the whole level scene is awake (the mini-maps read the
// level controller and its car when they wake, so they must wake after the controller has made
// the car), and drops the other one.
#pragma once

#include "engine/core/Component.h"

class MiniMapSelector : public engine::Component {
public:
    /// Both built inactive: the bar of taxi and freight runs and the strip of adventure runs.
    engine::Ref<engine::GameObject> mission;
    engine::Ref<engine::GameObject> adventure;

    void Start() override;
};
