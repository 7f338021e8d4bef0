// Keep a wheel's pictures from spinning with the tire: the highlight stays upright, the disk
// turns with the car body.
#pragma once

#include "engine/core/Component.h"

class WheeHighlightRotationSeter : public engine::Component {
public:
    void LateUpdate() override;
};

class WheelDiskRotationSeter : public engine::Component {
public:
    /// The car body; the grandparent when not set.
    engine::Ref<engine::GameObject> car;

    void Awake() override;
    void LateUpdate() override;
};
