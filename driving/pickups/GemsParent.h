// Marks the parent of a level's gems and hands it to the level controller as the level wakes,
// so that the controller can put away the gems taken in earlier runs.
#pragma once

#include "engine/core/Component.h"

class GemsParent : public engine::Component {
public:
    /// Runs before the controller's own wake: the pickups are built before the controller.
    void Awake() override;
};
