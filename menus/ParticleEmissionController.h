// Ramps a particle emitter up from a trickle each time it shows, so a shine builds up instead of
// bursting in.
#pragma once

#include "engine/core/Component.h"
#include "engine/render/ParticleSystem.h"

class ParticleEmissionController : public engine::Component {
public:
    float speedForAdd = 20;       ///< particles a second gained per second
    float targetEmeission = 100;  ///< particles a second at the end of the ramp

    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    engine::Ref<engine::render::ParticleSystem> _particles;
    bool hasInitialized = false;
};
