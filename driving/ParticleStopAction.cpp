// Particle objects that switch themselves off.
#include "driving/ParticleStopAction.h"

#include "engine/render/ParticleSystem.h"

// Polls each frame; requiring zero live particles lets those already emitted finish before the
// object goes dark.
void ParticleStopAction::Update() {
    const auto* particles = GetComponent<engine::render::ParticleSystem>();
    if (particles && !particles->emitting() && particles->liveCount() == 0)
        gameObject().SetActive(false);
}
