// Switches a particle object off once its emitter has stopped and its last particle has died,
// so that whoever started it can start it again by switching it on.
#pragma once

#include "engine/core/Component.h"

class ParticleStopAction : public engine::Component {
public:
    void Update() override;
};
