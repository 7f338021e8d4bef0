// A plain camera that follows the level's car from a fixed distance, the car a little left of
// centre so that more road shows ahead.
#pragma once

#include "engine/core/Component.h"

class LevelFollowCamera : public engine::Component {
public:
    /// Offset of the camera from the car, units; z is the distance (negative).
    engine::Vector3 offset{4.0f, 1.5f, -15.0f};

    void LateUpdate() override;
};
