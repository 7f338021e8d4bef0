// A trigger across the road that switches the backdrop environment as the car passes it, and
// holds the camera close while the car is inside.
#pragma once

#include "core/EnvironmentManager.h"
#include "driving/level/CameraManager.h"
#include "engine/core/Component.h"

class EnvironmentTrigger : public engine::Component {
public:
    /// Index of the environment to the right of the trigger; the one to its left is one less.
    int nextEnvironmenID = 1;
    /// The trigger's x, units.
    float _xPos = 0.0f;
    /// The manager on the trigger's parent; none leaves the backdrop alone.
    engine::Ref<EnvironmentTarvik::EnvironmentManager> _environmentManager;
    engine::Ref<CameraManager> _cameraManager;

    void Start() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerStay2D(engine::Collider2D& other) override;
    /// The car has left once the last of its body colliders has.
    void OnTriggerExit2D(engine::Collider2D& other) override;

private:
    int _carCollidersInside = 0;
};
